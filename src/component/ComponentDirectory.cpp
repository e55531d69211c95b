// Locating the component's files through the loaded module.
#include "component/ComponentDirectory.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "platform/FileSystem.h"

namespace component {
namespace {

// The installed layout, from the build's install rules: the name of the library's folder and
// the path from it to the folder of the component's files.
constexpr const char* kInstalledLibraryFolder = PELORIN_INSTALLED_LIBRARY_FOLDER;
constexpr const char* kInstalledFilesFromLibrary = PELORIN_INSTALLED_FILES_FROM_LIBRARY;

std::string& Override() {
    static std::string directory;
    return directory;
}

std::filesystem::path LibraryDirectory() {
    // Any function of this library tells the loader which module file we are.
    return platform::ModuleDirectoryOf(reinterpret_cast<const void*>(&ComponentDirectory));
}

// The installed folder of the component's files when the library lies where an install puts
// it; empty in the build tree.
std::filesystem::path InstalledFilesDirectory(const std::filesystem::path& library) {
    if (library.filename() != kInstalledLibraryFolder) return {};
    const std::filesystem::path files = (library / kInstalledFilesFromLibrary).lexically_normal();
    std::error_code ec;
    if (!std::filesystem::is_directory(files, ec)) return {};
    return files;
}

}  // namespace

std::string ComponentDirectory() {
    if (!Override().empty()) return Override();
    const std::filesystem::path library = LibraryDirectory();
    const std::filesystem::path installed = InstalledFilesDirectory(library);
    return (installed.empty() ? library : installed).string();
}

std::string TraceDirectory() {
    if (!Override().empty()) return Override();
    const std::filesystem::path library = LibraryDirectory();
    if (InstalledFilesDirectory(library).empty()) return library.string();
    const std::string state = platform::StateHome() + "/pelorin";
    std::error_code ec;
    if (std::filesystem::create_directories(state, ec)) ::chmod(state.c_str(), 0700);
    return state;
}

void SetComponentDirectory(std::string directory) { Override() = std::move(directory); }

}  // namespace component
