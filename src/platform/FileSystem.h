// The few file-system services the system needs beyond the standard library.
#pragma once
#include <cstdio>
#include <memory>
#include <string>

namespace platform {

struct FileCloser {
    void operator()(std::FILE* file) const;
};
using UniqueFile = std::unique_ptr<std::FILE, FileCloser>;

// Creates or truncates a file that only its owner may read or write.
// Returns null when it cannot be opened (errno tells why).
UniqueFile CreatePrivateFile(const std::string& path);

// Directory of the loaded module (shared library or program) that contains `address`,
// without a trailing separator; empty when it cannot be found.
std::string ModuleDirectoryOf(const void* address);
// Full path of that module.
std::string ModulePathOf(const void* address);

// Writes `content` to `path` atomically: a temporary file beside it, flushed to disk, then
// renamed over it. A file that is replaced keeps its mode; a new one takes the mode of
// `modeOf` when that file exists (the input a command's output is made from), else the mode
// new files get (0666 less the umask). Throws std::runtime_error naming the file and the
// system's reason on failure; the old content then stays.
void WriteFileAtomically(const std::string& path, const std::string& content, const std::string& modeOf = {});
// The same for a file that is the user's own business (settings, the class store): a new one
// only its owner may read or write.
void WritePrivateFileAtomically(const std::string& path, const std::string& content);

// The XDG base directories ($XDG_CONFIG_HOME or ~/.config, $XDG_DATA_HOME or ~/.local/share,
// $XDG_STATE_HOME or ~/.local/state).
std::string ConfigHome();
std::string DataHome();
std::string StateHome();

}  // namespace platform
