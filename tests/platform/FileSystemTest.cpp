// Atomic file writing: the mode a written file gets, and a failure that names the file and the
// system's reason.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/FileSystem.h"
#include "support/TestEnvironment.h"

namespace {

// Checks the atomic file writers by writing into a temporary directory and reading back content,
// permission bits and error text. ModeOf() supplies the bits, including set-id and sticky ones but
// without the file type. Where the default mode matters, an Umask object fixes the process's mask
// first, so the expected value does not depend on who runs the test.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    // An ASSERT cannot be used in a function that returns a value. If stat fails, the zeroed
    // structure gives mode 0.
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// The umask of the test process, set for one test.
class Umask {
public:
    // umask sets the new mask and returns the old one in a single call. The mask belongs to the
    // whole process, so the destructor must put it back, also when an assertion leaves the test
    // early.
    explicit Umask(mode_t mask) : before_(::umask(mask)) {}
    ~Umask() { ::umask(before_); }

private:
    mode_t before_;
};

class FileSystemTest : public ::testing::Test {
protected:
    testsupport::TempDir dir_;
};

TEST_F(FileSystemTest, ANewFileGetsTheModeOfItsInputOrTheUmasksDefault) {
    // With this mask a new file's default is 0666 without 027, which is 0640.
    const Umask mask(027);
    const std::string input = dir_.File("input.pptx");
    testsupport::WriteFile(input, "in");
    // The mask would turn 0604 into 0600, so finding 0604 on the output shows that the input's
    // mode is taken over unmasked.
    ASSERT_EQ(::chmod(input.c_str(), 0604), 0);
    struct Case {
        const char* name;
        std::string modeOf;
        mode_t expected;
    };
    // An input that does not exist is no error: the output gets the default mode as if none had
    // been named.
    for (const Case& c : {Case{"no input", "", 0640}, Case{"an input", input, 0604},
                          Case{"an input that is not there", dir_.File("gone.pptx"), 0640}}) {
        SCOPED_TRACE(c.name);
        const std::string out = dir_.File(std::string(c.name) + ".out");
        platform::WriteFileAtomically(out, "content", c.modeOf);
        EXPECT_EQ(ModeOf(out), c.expected);
        EXPECT_EQ(testsupport::ReadFile(out), "content");
    }
}

TEST_F(FileSystemTest, AReplacedFileKeepsItsModeAndAPrivateOneIsTheOwnersOnly) {
    const std::string existing = dir_.File("kept.txt");
    testsupport::WriteFile(existing, "old");
    ASSERT_EQ(::chmod(existing.c_str(), 0660), 0);
    // The target exists, so its own mode counts and the missing "other" is of no effect. A new
    // file put in its place would not have 0660 by itself; the writer has to carry it over.
    platform::WriteFileAtomically(existing, "new", dir_.File("other"));
    EXPECT_EQ(ModeOf(existing), 0660u);
    EXPECT_EQ(testsupport::ReadFile(existing), "new");

    const std::string settings = dir_.File("settings.ini");
    platform::WritePrivateFileAtomically(settings, "[a]\n");
    EXPECT_EQ(ModeOf(settings), 0600u);
}

TEST_F(FileSystemTest, AFailureNamesTheFileAndTheReasonAndLeavesNothing) {
    // A directory stands where the file should go, which makes the write fail whatever the user's
    // rights are.
    const std::string directory = dir_.File("report.txt");
    ASSERT_EQ(::mkdir(directory.c_str(), 0755), 0);
    try {
        platform::WriteFileAtomically(directory, "content");
        ADD_FAILURE() << "written";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "cannot write " + directory + ": Is a directory");
    }
    // Only the permission bits are compared, because a new directory can inherit the set-group-id
    // bit from its parent.
    EXPECT_EQ(ModeOf(directory) & 0777, 0755u);
    std::vector<std::string> left;
    // Lists all that is left next to the target, so a temporary file under any name would show up.
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) left.push_back(entry.path().filename());
    EXPECT_EQ(left, std::vector<std::string>{"report.txt"});  // no temporary file
}

}  // namespace
