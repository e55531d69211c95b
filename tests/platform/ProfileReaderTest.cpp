// The private-profile reader's rules, as job files are read.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/ProfileReader.h"
#include "support/TestEnvironment.h"

namespace {

// Writes a small job file into a temporary directory and reads single values back, either as a
// string from ReadProfileString or through a caller's buffer with GetPrivateProfileString. The
// file name is fixed, so a test works with one job file at a time, and the fixture owns the
// directory it lies in.
class ProfileReader : public ::testing::Test {
protected:
    std::string Write(const std::string& content) {
        const std::string path = dir.File("job.ini");
        testsupport::WriteFile(path, content);
        return path;
    }
    testsupport::TempDir dir;
};

TEST_F(ProfileReader, FollowsTheWindowsRules) {
    const std::string path = Write(
        "[ExtractText]\r\n"
        "FileCount = 2 \r\n"
        "  File1=  \"/decks/a b.pptx\"  \r\n"
        "File2='/decks/c.pptx'\r\n"
        "; File3=/commented\r\n"
        "Quote=\"unbalanced\r\n"
        "[extracttext]\r\n"
        "File4=/second/section/ignored\r\n");
    // Blanks around a value and one matching pair of quotes are dropped, while a lone quote stays.
    // A repeated section is not merged into the first, so File4 reads as empty, like a key that is
    // commented out.
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } cases[] = {
        {"ExtractText", "FileCount", "2"},      {"EXTRACTTEXT", "file1", "/decks/a b.pptx"},
        {"ExtractText", "File2", "/decks/c.pptx"}, {"ExtractText", "File3", ""},
        {"ExtractText", "Quote", "\"unbalanced"}, {"ExtractText", "File4", ""},
        {"Missing", "FileCount", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(platform::ReadProfileString(path, c.section, c.key), c.value);
    }
    EXPECT_EQ(platform::ReadProfileString(dir.File("absent.ini"), "A", "B", "dflt"), "dflt");
}

TEST_F(ProfileReader, ReadsWindows1252WhereTheBytesAreNotUtf8) {
    // Here 0xE9 is followed by a blank, which UTF-8 does not allow, so the bytes are read as
    // Windows-1252, where 0x80 is the euro sign.
    const std::string path = Write("[S]\nName=Caf\xE9 \x80\n");
    EXPECT_EQ(platform::ReadProfileString(path, "S", "Name"), "Caf\xC3\xA9 \xE2\x82\xAC");
}

TEST_F(ProfileReader, SignalsACutValueWithBufferSizeMinusOne) {
    const std::string value(600, 'x');
    const std::string path = Write("[S]\nLong=" + value + "\n");
    // Room for 499 characters and the terminating NUL, so the 600 are cut.
    char small[500];
    EXPECT_EQ(platform::GetPrivateProfileString("S", "Long", "", small, sizeof small, path), 499u);
    EXPECT_EQ(std::strlen(small), 499u);
    char large[610];
    EXPECT_EQ(platform::GetPrivateProfileString("S", "Long", "", large, sizeof large, path), 600u);
    EXPECT_EQ(std::string(large), value);
}

}  // namespace
