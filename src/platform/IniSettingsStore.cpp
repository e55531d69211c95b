// Settings kept in INI files, written atomically under an advisory lock.
#include "platform/IniSettingsStore.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/FileSystem.h"
#include "platform/IniDocument.h"
#include "platform/TextEncoding.h"

namespace platform {
namespace {

// Keeps settings in INI files that are parsed anew on each call, so no cached copy can go stale. A
// read finds the application's file and looks the key up without locking, because the atomic
// replacement shows it either the old file or the new one. A write hands its change to
// UpdateIniFile, which holds this lock from before the read until after the replacement.
class LockFile {
public:
    explicit LockFile(const std::string& path) {
        fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0) throw std::runtime_error("cannot open the lock file " + path + ": " + std::strerror(errno));
        // Waits until the current holder lets go; a signal may interrupt the wait, which then
        // starts again.
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno != EINTR) {
                ::close(fd_);
                throw std::runtime_error("cannot lock " + path + ": " + std::strerror(errno));
            }
        }
    }
    ~LockFile() {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
    // A copy would unlock and close the same descriptor twice.
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    int fd_ = -1;
};

// An application name becomes a file name: path separators and NULs cannot smuggle the file
// out of the store's directory.
std::string FileNameOf(const std::string& application) {
    std::string name;
    for (char c : application) name += (c == '/' || c == '\0') ? '_' : c;
    // These names get a prefix: an empty one gives "_.ini" and ".." gives "_...ini".
    if (name.empty() || name == "." || name == "..") name = "_" + name;
    return name + ".ini";
}

}  // namespace

std::string ReadWholeFile(const std::string& path, bool* exists) {
    std::ifstream in(path, std::ios::binary);
    if (exists) *exists = static_cast<bool>(in);
    if (!in) return {};
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

void UpdateIniFile(const std::string& path, const std::function<void(IniDocument&)>& change) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    // The lock sits on a separate file because the rename replaces the INI file itself: a lock on
    // that would stay with the old file, and the next writer would lock another one.
    LockFile lock(path + ".lock");
    // Read only once the lock is held; an earlier read could miss another writer's key and write
    // the file back without it.
    IniDocument doc = IniDocument::Parse(ReadWholeFile(path));
    change(doc);
    WritePrivateFileAtomically(path, doc.Serialize());
}

IniSettingsStore::IniSettingsStore(std::string directory)
    : directory_(directory.empty() ? ConfigHome() + "/pelorin" : std::move(directory)) {}

std::string IniSettingsStore::FileOf(const std::string& application) const {
    // Application names compare without regard to case, as the registry compares them: an
    // existing file under another spelling is the application's file.
    const std::string wanted = FileNameOf(application);
    std::error_code ec;
    // With the error code given, a directory that does not exist yet yields no entries instead of
    // throwing, and the path for a new file is returned below.
    for (const auto& entry : std::filesystem::directory_iterator(directory_, ec)) {
        const std::string name = entry.path().filename().string();
        // Whole file names are compared, so "app.ini.lock" never matches "app.ini".
        if (name != wanted && EqualsAsciiNoCase(name, wanted)) return entry.path().string();
    }
    return directory_ + "/" + wanted;
}

std::optional<std::string> IniSettingsStore::Read(const std::string& application, const std::string& section,
                                                  const std::string& key) {
    bool exists = false;
    const std::string text = ReadWholeFile(FileOf(application), &exists);
    // A missing file and a missing key give the caller the same answer, nullopt.
    if (!exists) return std::nullopt;
    return IniDocument::Parse(text).Get(section, key);
}

void IniSettingsStore::Write(const std::string& application, const std::string& section, const std::string& key,
                             const std::string& value) {
    // Capturing by reference is sound because UpdateIniFile runs the change before it returns.
    UpdateIniFile(FileOf(application), [&](IniDocument& doc) { doc.Set(section, key, value); });
}

}  // namespace platform
