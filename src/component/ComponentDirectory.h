// The directory that holds the component's own module file: where the trace log, the help files
// and the add-in's templates live.
#pragma once
#include <string>

namespace component {

// Without a trailing separator. Found from the loaded component library itself.
std::string ComponentDirectory();
// Points the component at another directory (test fixtures, relocated installs); empty restores
// the module's own directory.
void SetComponentDirectory(std::string directory);

}  // namespace component
