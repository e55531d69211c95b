// Where the add-in file lives.
#include "host/AddInMacros.h"

#include "component/ComponentDirectory.h"

namespace host {

std::string AddInFilePath() { return component::ComponentDirectory() + kAddInFile; }

}  // namespace host
