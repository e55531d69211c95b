// Settings as the system stores them, and the trace log's switch, file and records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "automation/Error.h"
#include "component/ComponentFixture.h"
#include "component/modSettings.h"
#include "component/modTrace.h"

using namespace component;

namespace {

// Writes settings and reads them back as text, number and switch, then runs the trace log that one
// of those settings controls. A log test sets the switch, opens the log, writes to it and closes
// it before reading the file. The fixture gives each test its own directory and fresh state, so no
// log or open file is left from the test before.
class SettingsAndTrace : public ComponentTest {
protected:
    void SwitchLog(const char* value) { WriteSetting("VADirazo", "Log", "Log", value); }
    std::string Log() { return testsupport::ReadFile(TraceFilePath()); }
};

TEST_F(SettingsAndTrace, MissingSettingsReadAsTheirDefaults) {
    EXPECT_EQ(ReadSetting("VADirazo", "Options", "Lang", "0"), "0");
    // Defaults are passed as text and converted in the same way as stored values, so "-1" arrives
    // as the number -1.
    EXPECT_EQ(ReadWholeNumberSetting("VADirazo", "Options", "TS ItemCount", "-1"), -1);
    EXPECT_FALSE(ReadBooleanSetting("VADirazo", "Log", "Log", "False"));
}

TEST_F(SettingsAndTrace, NumbersAreStoredAsDecimalTextWithoutABlank) {
    // The int64_t braces select the overload that takes a number. A positive number gets no
    // leading blank where the sign would stand.
    WriteSetting("VESKAR ZAV Ozodaz", "Environment", "Width", int64_t{7500});
    WriteSetting("VADirazo", "Options", "TS ItemCount", int64_t{-1});
    EXPECT_EQ(ReadSetting("VESKAR ZAV Ozodaz", "Environment", "Width", ""), "7500");
    EXPECT_EQ(ReadSetting("VADirazo", "Options", "TS ItemCount", ""), "-1");
    WriteSetting("VADirazo", "Options", "TS Item 0", "abc");
    EXPECT_EQ(ReadWholeNumberSetting("VADirazo", "Options", "TS Item 0", "0"), 0);
    WriteSetting("VADirazo", "Options", "Lang", "99999999999");
    // The stored number does not fit in 32 bits, and reading it gives 0 instead of a wrapped value
    // or an exception.
    EXPECT_EQ(ReadWholeNumberSetting("VADirazo", "Options", "Lang", "0"), 0);
}

TEST_F(SettingsAndTrace, TheSwitchReadsTrueOnlyForTrueInAnyCase) {
    // Besides "true" in any case, "-1" also switches the log on; "yes" and an empty value leave it
    // off.
    const std::pair<const char*, bool> cases[] = {{"True", true}, {"TRUE", true}, {"true", true},  {"False", false},
                                                  {"yes", false}, {"", false},    {"-1", true},    {"0", false}};
    for (auto [value, on] : cases) {
        SCOPED_TRACE(value);
        SwitchLog(value);
        EXPECT_EQ(TraceSwitchOn(), on);
    }
}

TEST_F(SettingsAndTrace, ARecordIsFourLinesEndedByCrLf) {
    SwitchLog("True");
    OpenTrace();
    TraceRecord("Get SourceRTF : ", "{\\rtf1 x}");
    CloseTrace();
    // A record is an empty line, the label, the text and another empty line, so the file both
    // starts and ends with a line break.
    EXPECT_EQ(Log(), "\r\nGet SourceRTF : \r\n{\\rtf1 x}\r\n\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(TraceFilePath().c_str(), &st), 0);
    // The mask drops the file type bits. What remains must let only the owner read and write,
    // because the log holds document text.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(SettingsAndTrace, NoLogFileWithTheSwitchOff) {
    // No switch has been stored, so it reads as off, and neither opening nor writing may create
    // the file.
    OpenTrace();
    TraceRecord("Let TargetRTF : ", "x");
    EXPECT_FALSE(std::filesystem::exists(TraceFilePath()));
}

TEST_F(SettingsAndTrace, TheSwitchIsReadBeforeEveryRecord) {
    SwitchLog("True");
    OpenTrace();
    Trace("one");
    // Switching off in mid-run only skips records. The log stays open, so "two" follows "one"
    // without another OpenTrace, which would have emptied the file.
    SwitchLog("False");
    Trace("hidden");
    SwitchLog("True");
    Trace("two");
    CloseTrace();
    EXPECT_EQ(Log(), "one\r\ntwo\r\n");
}

TEST_F(SettingsAndTrace, EachOpeningTruncatesTheLog) {
    SwitchLog("True");
    OpenTrace();
    Trace("first run");
    CloseTrace();
    OpenTrace();
    Trace("second run");
    CloseTrace();
    EXPECT_EQ(Log(), "second run\r\n");
}

TEST_F(SettingsAndTrace, AnUnopenableLogFailsWithAnError) {
    SwitchLog("True");
    std::filesystem::create_directory(TraceFilePath());  // a directory where the file belongs
    // A directory can't be opened for writing, and the failure has to reach the caller instead of
    // leaving the trace silently without a file.
    EXPECT_THROW(OpenTrace(), automation::Error);
}

}  // namespace
