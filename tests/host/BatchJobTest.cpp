// A batch member's section of a job file: which presentations it lists, the report settings,
// and the default report names.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/Error.h"
#include "component/ComponentFixture.h"
#include "host/BatchJob.h"

namespace {

// Checks host::ReadBatchJob and host::DefaultReportFileName against fixed expectations. The
// fixture tests write a job text to a real file with Job(), hand its path and a section name to
// ReadBatchJob, and compare the returned file list or report settings. The tests pass true as the
// third argument for the PresentationStatistics section and false for the other sections.
// DefaultReportFileName needs no file, so its test runs without the fixture.
class BatchJobTest : public ComponentTest {
protected:
    // The path is the same for each call within a test, so a new job takes the place of the
    // previous one. Read a job before writing the next.
    std::string Job(const std::string& content) {
        const std::string path = dir().File("job.ini");
        testsupport::WriteFile(path, content);
        return path;
    }
    using Files = std::vector<std::string>;
};

TEST_F(BatchJobTest, FilesAreReadUpToTheCountSkippingEmptyOnes) {
    // The fractional counts pin down rounding of halves to the even number: 2.5 gives 2 and 3.5
    // gives 4. Rounding halves up would read File3 in the second section, and cutting off the
    // fraction would lose File4 in the third.
    const std::string job = Job(
        "[ExtractText]\nFileCount=3\nFile1=/d/a.pptx\nFile3=/d/c.pptx\nFile4=/d/d.pptx\n"
        "[RemoveSourceSegments]\nFileCount=2.5\nFile1=/d/a.pptx\nFile2= \nFile3=/d/c.pptx\n"
        "[PresentationStatistics]\nFileCount=3.5\nFile1=/d/a.pptx\nFile2=/d/a.pptx\nFile3=/d/b.pptx\nFile4=/d/c.pptx\n");
    // Numbers 1 to 3 are looked at: File2 has no key and is skipped without ending the list, and
    // File4 lies beyond the count.
    EXPECT_EQ(host::ReadBatchJob(job, "ExtractText", false).files, (Files{"/d/a.pptx", "/d/c.pptx"}));
    // The section name matches in any case. The blank File2 is skipped but still uses up its
    // number, so File3 is not read in its place.
    EXPECT_EQ(host::ReadBatchJob(job, "removesourcesegments", false).files, (Files{"/d/a.pptx"}));
    // A path listed twice stays in the list twice.
    EXPECT_EQ(host::ReadBatchJob(job, "PresentationStatistics", true).files,
              (Files{"/d/a.pptx", "/d/a.pptx", "/d/b.pptx", "/d/c.pptx"}));
}

TEST_F(BatchJobTest, NoCountMeansNothingToDo) {
    // The cases are a count that is no number, no count key, no such section, and a negative
    // count. Each gives an empty list and no error.
    for (const char* content : {"[ExtractText]\nFileCount=abc\nFile1=/d/a.pptx\n", "[ExtractText]\nFile1=/d/a.pptx\n",
                                "[Other]\nFileCount=1\nFile1=/d/a.pptx\n", "[ExtractText]\nFileCount=-2\nFile1=/d/a.pptx\n"}) {
        SCOPED_TRACE(content);
        EXPECT_TRUE(host::ReadBatchJob(Job(content), "ExtractText", false).files.empty());
    }
    // A job file that does not exist is treated like one without a count.
    EXPECT_TRUE(host::ReadBatchJob(dir().File("missing.ini"), "ExtractText", false).files.empty());
    try {
        // The count is converted before any file key matters: 99999999999 is above 2147483647, so
        // the call raises Overflow even though the section lists no files.
        host::ReadBatchJob(Job("[ExtractText]\nFileCount=99999999999\n"), "ExtractText", false);
        FAIL() << "a count beyond 32 bits overflows";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), automation::error::Overflow);
    }
}

TEST_F(BatchJobTest, TheClearFlagIsYesInAnyCase) {
    // Surrounding blanks and quotes are removed before the comparison, and the whole value must
    // then be the word: "yes please", "Y" and "TRUE" all leave the flag off.
    const std::pair<const char*, bool> cases[] = {{"YES", true}, {"yes", true}, {"  Yes  ", true}, {"\"yes\"", true},
                                                  {"Y", false},  {"TRUE", false}, {"", false},     {"yes please", false}};
    for (auto [value, clear] : cases) {
        SCOPED_TRACE(value);
        const std::string job =
            Job(std::string("[PresentationStatistics]\nClearReportFiles=") + value + "\nReportFile=/r/all.txt\n");
        const host::BatchJob read = host::ReadBatchJob(job, "PresentationStatistics", true);
        EXPECT_EQ(read.clearReportFiles, clear);
        EXPECT_EQ(read.reportFile, "/r/all.txt");
    }
}

// A count far above the keys the file holds reads what is there, at once, however far apart the
// keys' numbers are (one read per number up to the highest took hours here).
TEST_F(BatchJobTest, AHugeCountReadsOnlyTheKeysThereAre) {
    // Within the count are File1, file12 (lower case, with blanks around it) and File1999999999.
    // File2000000001 is above the count, File007 does not stand for number 7, and the keys of
    // [Other] must not leak in.
    const std::string job = Job("[ExtractText]\nFileCount=2000000000\nFile1=/d/a.pptx\n  file12 = /d/l.pptx\n"
                                "File1999999999=/d/z.pptx\nFile2000000001=/d/beyond.pptx\nFile007=/d/zero.pptx\n"
                                "[Other]\nFile900=/d/x.pptx\nFile1500000000=/d/y.pptx\n");
    EXPECT_EQ(host::ReadBatchJob(job, "ExtractText", false).files, (Files{"/d/a.pptx", "/d/l.pptx", "/d/z.pptx"}));
}

TEST_F(BatchJobTest, ALongPathIsReadInFull) {
    // The path is 7 + 593 = 600 characters long, so a reader with a small fixed buffer would cut
    // it off.
    const std::string path = "/decks/" + std::string(593, 'p');
    EXPECT_EQ(host::ReadBatchJob(Job("[ExtractText]\nFileCount=1\nFile1=" + path + "\n"), "ExtractText", false).files,
              (Files{path}));
}

TEST(DefaultReportFileName, DropsTheLastFourCharacters) {
    // Four characters go whatever they are: ".ppt" disappears whole, while ".pptx" leaves its dot
    // behind, and "Presentation1" (13 characters) keeps its first 9.
    EXPECT_EQ(host::DefaultReportFileName("C:\\Decks\\Intro.ppt"), "C:\\Decks\\Intro_Report.txt");
    EXPECT_EQ(host::DefaultReportFileName("/decks/Intro.pptx"), "/decks/Intro._Report.txt");
    EXPECT_EQ(host::DefaultReportFileName("Presentation1"), "Presentat_Report.txt");
    EXPECT_EQ(host::DefaultReportFileName("/d/Präsentation.ppt"), "/d/Präsentation_Report.txt");
    // A name shorter than four characters leaves nothing before the suffix rather than failing.
    EXPECT_EQ(host::DefaultReportFileName("abc"), "_Report.txt");
}

}  // namespace
