// Temporary directories and the headless test fixture.
#include "support/TestEnvironment.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "automation/RunningObjectTable.h"

namespace testsupport {

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelorin-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer it is given, so it needs writable memory,
    // and pattern holds the real path afterwards.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary directory");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
}

// Binary mode keeps "\r\n" as it is in the file. A file that can't be opened gives an empty
// string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFile(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << content;
}

namespace {
// An unset variable and an empty one both come back as "", and RestoreEnv unsets the variable for
// either.
std::string GetEnv(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}
void RestoreEnv(const char* name, const std::string& value) {
    if (value.empty()) {
        ::unsetenv(name);
    } else {
        ::setenv(name, value.c_str(), 1);
    }
}
}  // namespace

HeadlessTest::HeadlessTest()
    : HeadlessTest([](const TempDir& dir) {
          // This runs inside the other constructor, once the XDG variables are set. The settings
          // directory lies under the same "config" directory that XDG_CONFIG_HOME names.
          auto platform = std::make_unique<platform::HeadlessPlatform>();
          platform->SetSettingsDirectory(dir.File("config/pelorin"));
          return platform;
      }) {}

// The old values are saved in the initialiser list, before the body overwrites the variables.
HeadlessTest::HeadlessTest(const PlatformMaker& makePlatform)
    : oldConfig_(GetEnv("XDG_CONFIG_HOME")), oldData_(GetEnv("XDG_DATA_HOME")) {
    ::setenv("XDG_CONFIG_HOME", dir_.File("config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir_.File("data").c_str(), 1);
    std::unique_ptr<platform::Platform> platform = makePlatform(dir_);
    // The pointer is taken before ownership moves to Install. On another platform the cast gives
    // null, which headless() and OnHeadlessPlatform() test for.
    headless_ = dynamic_cast<platform::HeadlessPlatform*>(platform.get());
    platform::Install(std::move(platform));
}

platform::HeadlessPlatform& HeadlessTest::headless() {
    if (!headless_) throw std::logic_error("this test runs on another platform than the headless one");
    return *headless_;
}

HeadlessTest::~HeadlessTest() {
    // Registered objects are let go while the platform is still installed. The temporary directory
    // goes last, when the members are destroyed after this body.
    automation::RunningObjectTable::Instance().Clear();
    platform::Install(nullptr);
    RestoreEnv("XDG_CONFIG_HOME", oldConfig_);
    RestoreEnv("XDG_DATA_HOME", oldData_);
}

}  // namespace testsupport
