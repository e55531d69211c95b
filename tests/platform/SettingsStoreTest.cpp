// The per-user settings store: files, atomic replacement and writers in several processes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/IniSettingsStore.h"
#include "support/TestEnvironment.h"

namespace {

// Runs the INI settings store against real files in a temporary directory. An application name
// selects one file, and a write changes one key in it while keeping the rest, including lines the
// store cannot read and keys that another process has just added. The tests therefore look at the
// directory and the file text as well as at what Read returns.
class SettingsStore : public ::testing::Test {
protected:
    testsupport::TempDir dir;
};

TEST_F(SettingsStore, OneFilePerApplicationWithSectionsAndKeys) {
    platform::IniSettingsStore store(dir.path());
    EXPECT_FALSE(store.Read("VADirazo", "Options", "Lang"));
    store.Write("VADirazo", "Options", "Lang", "2");
    store.Write("VESKAR ZAV Ozodaz", "Environment", "Left", "120");
    EXPECT_EQ(store.Read("vadirazo", "OPTIONS", "lang"), "2");
    EXPECT_TRUE(std::filesystem::exists(dir.File("VADirazo.ini")));
    EXPECT_TRUE(std::filesystem::exists(dir.File("VESKAR ZAV Ozodaz.ini")));
    // The file keeps the spelling used by Write, though the Read above matched it in another case.
    EXPECT_EQ(testsupport::ReadFile(dir.File("VADirazo.ini")), "[Options]\nLang=2\n");
}

TEST_F(SettingsStore, AnApplicationNameCannotLeaveTheDirectory) {
    // The store works one level down, so a name that climbed out would leave its file in dir,
    // where the test can see it.
    platform::IniSettingsStore store(dir.path() + "/inner");
    store.Write("../escape", "S", "K", "v");
    EXPECT_FALSE(std::filesystem::exists(dir.File("escape.ini")));
    // Read maps the name in the same way as Write, so the value is still found.
    EXPECT_EQ(store.Read("../escape", "S", "K"), "v");
}

TEST_F(SettingsStore, AWriteLeavesNoTemporaryFilesAndKeepsOtherKeys) {
    platform::IniSettingsStore store(dir.path());
    testsupport::WriteFile(dir.File("App.ini"), "; kept\n[S]\nOld=1\ngarbage line\n");
    store.Write("App", "S", "New", "2");
    EXPECT_EQ(store.Read("App", "S", "Old"), "1");
    EXPECT_EQ(store.Read("App", "S", "New"), "2");
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        // The leading dot matters: App.ini.lock does not contain this text and may stay behind.
        EXPECT_EQ(entry.path().filename().string().find(".App.ini."), std::string::npos) << entry.path();
    }
    EXPECT_NE(testsupport::ReadFile(dir.File("App.ini")).find("garbage line"), std::string::npos);
}

TEST_F(SettingsStore, TwoProcessesWritingAtOnceLoseNoKey) {
    constexpr int kKeysPerWriter = 200;
    pid_t children[2];
    for (int writer = 0; writer < 2; ++writer) {
        children[writer] = ::fork();
        ASSERT_GE(children[writer], 0);
        // The child ends with _exit, which skips destructors, so it neither goes on with the test
        // nor tears down the fixture it inherited.
        if (children[writer] == 0) {
            platform::IniSettingsStore store(dir.path());
            for (int k = 0; k < kKeysPerWriter; ++k) {
                // The keys of the two writers differ, from w0_0 to w1_199, so a missing one means
                // that one process replaced the file with a copy lacking the other's write.
                store.Write("Shared", "Keys", "w" + std::to_string(writer) + "_" + std::to_string(k), std::to_string(k));
            }
            ::_exit(0);
        }
    }
    // Both writers must have finished, and without a crash, before the keys are counted.
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    platform::IniSettingsStore store(dir.path());
    int found = 0;
    for (int writer = 0; writer < 2; ++writer) {
        for (int k = 0; k < kKeysPerWriter; ++k) {
            found += store.Read("Shared", "Keys", "w" + std::to_string(writer) + "_" + std::to_string(k)) == std::to_string(k);
        }
    }
    EXPECT_EQ(found, 2 * kKeysPerWriter);
}

TEST_F(SettingsStore, AFailedWriteChangesNothingAndSaysSo) {
    platform::IniSettingsStore store(dir.path());
    store.Write("App", "S", "K", "before");
    // A directory where the lock file belongs makes the write fail, for root as well.
    std::filesystem::remove(dir.File("App.ini.lock"));
    // A lock file left by the first write had to go first, because a directory cannot take a name
    // that a file still holds.
    std::filesystem::create_directory(dir.File("App.ini.lock"));
    EXPECT_THROW(store.Write("App", "S", "K", "after"), std::runtime_error);
    EXPECT_EQ(store.Read("App", "S", "K"), "before");
}

}  // namespace
