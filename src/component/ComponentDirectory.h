// The directory that holds the component's files — the help files and the add-in's templates —
// and the one its trace log goes to.
#pragma once
#include <string>

namespace component {

// Without a trailing separator. Found from the loaded component library itself: in the build
// tree the files lie beside the library; installed, the library lies in <prefix>/lib/pelorin and
// its files in <prefix>/share/pelorin, found from the library's own place, so an installed tree
// can be moved to any prefix.
std::string ComponentDirectory();
// Where the trace log "LogFile.txt" is written: beside the library in the build tree; installed,
// where the library's folder is no user's to write, the XDG state directory
// ($XDG_STATE_HOME/pelorin, ~/.local/state/pelorin when unset), made when missing.
std::string TraceDirectory();
// Points the component (its files and its trace log) at another directory (test fixtures,
// relocated installs); empty restores the library's own places.
void SetComponentDirectory(std::string directory);

}  // namespace component
