// Locating the component's directory through the loaded module.
#include "component/ComponentDirectory.h"

#include "platform/FileSystem.h"

namespace component {
namespace {
std::string& Override() {
    static std::string directory;
    return directory;
}
}  // namespace

std::string ComponentDirectory() {
    if (!Override().empty()) return Override();
    // Any function of this library tells the loader which module file we are.
    return platform::ModuleDirectoryOf(reinterpret_cast<const void*>(&ComponentDirectory));
}

void SetComponentDirectory(std::string directory) { Override() = std::move(directory); }

}  // namespace component
