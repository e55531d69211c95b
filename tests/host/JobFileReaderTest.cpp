// Job-file values as the batch members read them: private-profile rules and values of any length.
#include <gtest/gtest.h>

#include <string>

#include "component/ComponentFixture.h"
#include "host/modINIFiles.h"

using host::ReadIniValue;

namespace {

// Writes small job files and reads single values back with ReadIniValue, comparing the returned
// string directly. The helper reuses one path, so a later job replaces the earlier one and the
// reader must look at the file anew on each call.
class JobFileReader : public ComponentTest {
protected:
    std::string Job(const std::string& content) {
        const std::string path = dir().File("job.ini");
        testsupport::WriteFile(path, content);
        return path;
    }
};

TEST_F(JobFileReader, NamesIgnoreCaseAndValuesLoseBlanksAndQuotes) {
    // Blanks go on both sides of the equals sign and at the line's end. Of the quoted path only
    // the surrounding quotes are dropped; the blank inside stays.
    const std::string job = Job(
        "[ExtractText]\r\nFileCount = 2 \r\nfile1=\"/decks/a b.pptx\"\r\n"
        "[presentationstatistics]\r\nClearReportFiles=  yes  \r\nReportFile=\r\n");
    EXPECT_EQ(ReadIniValue(job, "extracttext", "FILECOUNT"), "2");
    EXPECT_EQ(ReadIniValue(job, "ExtractText", "File1"), "/decks/a b.pptx");
    EXPECT_EQ(ReadIniValue(job, "PresentationStatistics", "ClearReportFiles"), "yes");
    EXPECT_EQ(ReadIniValue(job, "PresentationStatistics", "ReportFile"), "");
}

// A missing key, section or file reads the same as a key that is present but empty, so a caller
// cannot tell these cases apart.
TEST_F(JobFileReader, WhatIsMissingReadsEmpty) {
    const std::string job = Job("[ExtractText]\nFileCount=1\n");
    EXPECT_EQ(ReadIniValue(job, "ExtractText", "File1"), "");
    EXPECT_EQ(ReadIniValue(job, "RemoveSourceSegments", "FileCount"), "");
    EXPECT_EQ(ReadIniValue(dir().File("none.ini"), "ExtractText", "FileCount"), "");
}

// Values around the first buffer's size and far beyond it come back whole.
TEST_F(JobFileReader, LongValuesAreReadInFull) {
    for (std::size_t length : {496u, 497u, 498u, 499u, 500u, 600u, 2000u}) {
        SCOPED_TRACE(length);
        // "/decks/" has 7 characters, so the filler makes up the rest: for 496 it is 489 times x.
        const std::string value = "/decks/" + std::string(length - 7, 'x');
        const std::string job = Job("[ExtractText]\nFile1=" + value + "\n");
        EXPECT_EQ(ReadIniValue(job, "ExtractText", "File1"), value);
    }
}

TEST_F(JobFileReader, AnAnsiFileIsReadAsWindows1252) {
    // Byte E9 is é in Windows-1252 and comes back as the UTF-8 pair C3 A9. The escape ends there
    // because the following s is no hexadecimal digit.
    const std::string job = Job("[ExtractText]\nFile1=/decks/Pr\xE9sentation.pptx\n");
    EXPECT_EQ(ReadIniValue(job, "ExtractText", "File1"), "/decks/Pr\xC3\xA9sentation.pptx");
}

}  // namespace
