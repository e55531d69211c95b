// POSIX implementations of the file services: private files, module paths, atomic writes.
#include "platform/FileSystem.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>

namespace platform {

// Hands out owner-only streams, locates loaded modules, replaces whole files and finds the
// per-user base directories. Both public writers settle the mode a new file gets and pass it to
// WriteAtomically, which fills a temporary file in the target's directory, syncs it and renames it
// over the target. Until that rename the old content stays in place, and a failure up to then
// throws.
void FileCloser::operator()(std::FILE* file) const {
    if (file) std::fclose(file);
}

UniqueFile CreatePrivateFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return nullptr;
    // An existing file keeps its mode on open; narrow it to the owner.
    ::fchmod(fd, 0600);
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        return nullptr;
    }
    // The stream now owns the descriptor: closing it through FileCloser closes both, so fd must
    // not be closed separately from here on.
    return UniqueFile(file);
}

std::string ModulePathOf(const void* address) {
    Dl_info info{};
    if (::dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
    std::error_code ec;
    auto path = std::filesystem::weakly_canonical(std::filesystem::path(info.dli_fname), ec);
    // When the path cannot be resolved, the name the loader recorded is still usable, so it is
    // returned as it stands.
    if (ec) return info.dli_fname;
    return path.string();
}

std::string ModuleDirectoryOf(const void* address) {
    const std::string path = ModulePathOf(address);
    if (path.empty()) return {};
    return std::filesystem::path(path).parent_path().string();
}

namespace {

// The mode a file made now gets: 0666 less the process's umask (read without changing it where
// the system can, else by setting it and putting it back).
mode_t DefaultFileMode() {
    mode_t mask = 022;
    if (std::FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        bool found = false;
        while (!found && std::fgets(line, sizeof line, status)) {
            unsigned value = 0;
            // The field is octal, hence %o: "0022" reads as 022, and a new file then gets 0666 &
            // ~022 = 0644.
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                found = true;
            }
        }
        std::fclose(status);
        if (found) return 0666 & ~mask;
    }
    mask = ::umask(022);
    ::umask(mask);
    return 0666 & ~mask;
}

// `newFileMode`: the mode when `path` does not exist yet.
void WriteAtomically(const std::string& path, const std::string& content, mode_t newFileMode) {
    const std::filesystem::path target(path);
    const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    // The error is not checked here: if the directory is still missing, mkstemp fails below and
    // its reason is the one reported.
    std::filesystem::create_directories(dir, ec);
    // The temporary lies in the target's own directory because rename works only within one file
    // system. mkstemp replaces the six X's in place, so temp holds the real name afterwards.
    std::string temp = (dir / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) throw std::runtime_error("cannot write " + path + ": " + std::strerror(errno));
    auto fail = [&](const char* what) {
        // Saved first, since close and unlink may overwrite errno before the message is built.
        const int err = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        throw std::runtime_error(std::string(what) + " " + path + ": " + std::strerror(err));
    };
    // mkstemp makes the file the owner's only: give it the mode it is to have before it holds
    // anything.
    struct stat st {};
    // Replacing a file would otherwise change its permissions, so an existing target's mode,
    // special bits included, wins over newFileMode.
    if (::fchmod(fd, ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : newFileMode) != 0) fail("cannot write");
    std::size_t written = 0;
    while (written < content.size()) {
        // write may take fewer bytes than asked, so each pass continues after those already
        // written; a call interrupted by a signal is simply repeated.
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write");
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the new name on an
    // incomplete file.
    if (::fsync(fd) != 0) fail("cannot write");
    // Handled without fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(err));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        throw std::runtime_error("cannot write " + path + ": " + std::strerror(err));
    }
    // Make the rename itself durable.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the new content is already in place under its name, so a directory that cannot
    // be opened or synced is not reported as a failed write.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

}  // namespace

void WriteFileAtomically(const std::string& path, const std::string& content, const std::string& modeOf) {
    struct stat st {};
    // An empty modeOf or one that cannot be examined falls back to the default mode. Either choice
    // matters only while path does not exist, because WriteAtomically prefers the mode of the file
    // it replaces.
    const bool fromInput = !modeOf.empty() && ::stat(modeOf.c_str(), &st) == 0;
    WriteAtomically(path, content, fromInput ? (st.st_mode & 0777) : DefaultFileMode());
}

void WritePrivateFileAtomically(const std::string& path, const std::string& content) { WriteAtomically(path, content, 0600); }

namespace {
std::string XdgDirectory(const char* variable, const char* fallbackBelowHome) {
    // Only an absolute value counts: with XDG_CONFIG_HOME set to "conf", the directory below HOME
    // is used instead.
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : "/tmp") + "/" + fallbackBelowHome;
}
}  // namespace

std::string ConfigHome() { return XdgDirectory("XDG_CONFIG_HOME", ".config"); }
std::string DataHome() { return XdgDirectory("XDG_DATA_HOME", ".local/share"); }
std::string StateHome() { return XdgDirectory("XDG_STATE_HOME", ".local/state"); }

}  // namespace platform
