// The batch members over job files: the listed presentations processed in order with the
// silent macros, closing what was opened, the report settings, and which errors stop a batch.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"

namespace {

using automation::Variant;

// Drives the batch members through the automation object with a job file written on the spot, then
// judges them by three traces: the names the scripted macros recorded, the presentations still
// open, and the titles on disk. The macros are installed after the base fixture has reset the
// script, so the reset cannot wipe them. A macro puts "done" in the first title and marks the deck
// unsaved; "done" on disk therefore proves that the batch saved it. The list in processed keeps
// growing, so a test that runs several batches clears it in between.
class BatchTest : public hosttest::HostTest {
protected:
    BatchTest() {
        application_ = CreateApplication();
        // Each operation changes the active presentation and notes which one that was.
        for (const char* name : {"modMain.PPWinExtractTextSilent", "modMain.PPWinCleanupSilent",
                                 "modPresentationStatsMR.PresentationStats"}) {
            script().macros[name] = [this](std::vector<Variant>&) {
                powerpoint::Presentation& active = PowerPoint().ActivePresentation();
                processed.push_back(active.FullName());
                // Needs a slide whose first shape holds text, so a deck used with these macros
                // must be written with at least one title.
                active.Slides()[0]->Content().Shapes()[0]->Text()->paragraphs[0].runs[0].text = "done";
                active.SetSaved(false);
                return Variant(true);
            };
        }
    }
    // The file name is fixed: a second call replaces the content behind a path returned earlier,
    // so a test has one job at a time.
    std::string Job(const std::string& content) {
        const std::string path = dir().File("job.ini");
        testsupport::WriteFile(path, content);
        return path;
    }
    void Batch(const std::string& member, const std::string& job) { Call(*application_, member, {Variant(job)}); }

    automation::Ref<automation::Object> application_;
    std::vector<std::string> processed;
};

// The missing deck is third on purpose: a and b must already be processed and closed when opening
// it fails, which shows that the list is not checked up front.
TEST_F(BatchTest, TwoGoodDecksThenAMissingOneStopsWithTheOpenError) {
    const std::string a = Deck("a.deck", {"A"}), b = Deck("b.deck", {"B"});
    const std::string missing = dir().File("missing.deck");
    const struct {
        const char* member;
        const char* section;
        bool saved;
    } cases[] = {{"BatchExtractText", "ExtractText", false},
                 {"BatchRemoveSourceSegments", "RemoveSourceSegments", true},
                 {"BatchPresentationStatistics", "PresentationStatistics", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        processed.clear();
        // The RemoveSourceSegments round leaves "done" in both files, so they are reset here to
        // give the next member its original titles.
        testsupport::WriteFile(a, "A\n");
        testsupport::WriteFile(b, "B\n");
        const std::string job = Job(std::string("[") + c.section + "]\nFileCount=3\nFile1=" + a + "\nFile2=" + b +
                                    "\nFile3=" + missing + "\n");
        auto error = ErrorOf([&] { Batch(c.member, job); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->source(), "Pelorin");
        EXPECT_NE(error->description().find(missing), std::string::npos) << error->description();
        EXPECT_EQ(processed, (std::vector<std::string>{a, b}));
        EXPECT_EQ(PowerPoint().GetPresentations().Count(), 0);
        // The macro changed the title in all three rounds, so an "A" on disk means the deck was
        // closed without saving, and "done" that it was saved first.
        EXPECT_EQ(TitlesOnDisk(a), std::vector<std::string>{c.saved ? "done" : "A"});
    }
}

TEST_F(BatchTest, AMissingJobFileProcessesNothingAndRaisesNothing) {
    // An error raised by either call would leave the test body as an exception, so reaching the
    // checks below shows that none was raised. The second call passes a directory as the job file.
    Batch("BatchExtractText", dir().File("none.ini"));
    Batch("BatchPresentationStatistics", dir().path());
    EXPECT_TRUE(script().calls.empty());
    EXPECT_EQ(PowerPoint().GetPresentations().Count(), 0);
}

TEST_F(BatchTest, TheCountSaysHowManyKeysAreReadAndEmptyOnesAreSkipped) {
    const std::string a = Deck("a.deck", {"A"}), c = Deck("c.deck", {"C"}), d = Deck("d.deck", {"D"});
    // With a count of 3 the keys File1 to File3 are read: the absent File2 is skipped without
    // ending the loop, and File4 lies beyond the count. The lower-case section and key names must
    // match too.
    Batch("BatchExtractText", Job("[extracttext]\nfilecount=3\nFile1=" + a + "\nFile3=" + c + "\nFile4=" + d + "\n"));
    EXPECT_EQ(processed, (std::vector<std::string>{a, c}));
    processed.clear();
    // Cutting 1.5 down to 1 would lose c.deck, and reading the keys until they run out would add
    // d.deck.
    Batch("BatchExtractText", Job("[ExtractText]\nFileCount=1.5\nFile1=" + a + "\nFile2=" + c + "\nFile3=" + d + "\n"));
    EXPECT_EQ(processed, (std::vector<std::string>{a, c}));  // 1.5 rounds to 2
    processed.clear();
    // A count that is no number, and a count that stands in another operation's section, both give
    // an empty batch instead of an error.
    Batch("BatchExtractText", Job("[ExtractText]\nFileCount=abc\nFile1=" + a + "\n"));
    Batch("BatchExtractText", Job("[RemoveSourceSegments]\nFileCount=1\nFile1=" + a + "\n"));
    EXPECT_TRUE(processed.empty());
    // A file listed twice is processed twice.
    Batch("BatchExtractText", Job("[ExtractText]\nFileCount=2\nFile1=" + a + "\nFile2=" + a + "\n"));
    EXPECT_EQ(processed, (std::vector<std::string>{a, a}));
}

// A listed deck that is already open is matched by name without regard to case, so the job's
// INTRO.deck leads to the open Intro.deck. That one is changed in memory only, while b.deck,
// opened by the batch itself, is saved and closed.
TEST_F(BatchTest, AnOpenDeckIsProcessedInItsWindowAndLeftOpenUnsaved) {
    const std::string a = Deck("Intro.deck", {"A"}), b = Deck("b.deck", {"B"});
    PowerPoint().GetPresentations().Open(a);
    PowerPoint().GetPresentations().Add();  // the active one
    // Intro.deck and INTRO.deck have to be two files for the checks below, which needs a
    // case-sensitive file system. The different title X shows that the listed file was neither
    // read into the program nor written.
    const std::string otherCase = Deck("INTRO.deck", {"X"});
    Batch("BatchRemoveSourceSegments", Job("[RemoveSourceSegments]\nFileCount=2\nFile1=" + otherCase + "\nFile2=" + b + "\n"));
    // Its window was activated before the macro ran.
    EXPECT_EQ(processed, (std::vector<std::string>{a, b}));
    ASSERT_NE(OpenPresentation(a), nullptr);
    EXPECT_FALSE(OpenPresentation(a)->Saved());
    EXPECT_EQ(TitlesOnDisk(a), std::vector<std::string>{"A"});
    EXPECT_EQ(TitlesOnDisk(otherCase), std::vector<std::string>{"X"});
    EXPECT_EQ(OpenPresentation(b), nullptr);
    EXPECT_EQ(TitlesOnDisk(b), std::vector<std::string>{"done"});
}

TEST_F(BatchTest, StatisticsReportToEachDecksOwnFileOrToTheNamedOne) {
    const std::string a = Deck("Intro.deck", {"A"}), b = Deck("Sales.deck", {"B"});
    const std::string files = "FileCount=2\nFile1=" + a + "\nFile2=" + b + "\n";
    // An empty ReportFile gives a report beside the deck, the extension replaced by
    // "._Report.txt": Intro.deck becomes Intro._Report.txt. The value Y does not count as yes for
    // the clear setting.
    Batch("BatchPresentationStatistics", Job("[PresentationStatistics]\n" + files + "ReportFile=\nClearReportFiles=Y\n"));
    ASSERT_EQ(script().calls.size(), 2u);
    EXPECT_EQ(script().calls[0].args[0].ToString(), dir().File("Intro._Report.txt"));
    EXPECT_EQ(script().calls[1].args[0].ToString(), dir().File("Sales._Report.txt"));
    for (const auto& call : script().calls) {
        EXPECT_FALSE(call.args[1].ToBool());
        EXPECT_TRUE(call.args[2].ToBool());  // messages always suppressed
    }
    // The script keeps adding to its calls, so without this the second batch would be counted
    // together with the first.
    script().calls.clear();
    // Blanks around yes are dropped before the comparison. The clear flag is then true for both
    // calls, although both decks report to the same file.
    Batch("BatchPresentationStatistics",
          Job("[PresentationStatistics]\n" + files + "ReportFile=" + dir().File("all.txt") + "\nClearReportFiles= yes \n"));
    ASSERT_EQ(script().calls.size(), 2u);
    for (const auto& call : script().calls) {
        EXPECT_EQ(call.args[0].ToString(), dir().File("all.txt"));
        EXPECT_TRUE(call.args[1].ToBool());
    }
}

// The add-in's own errors carry the source "Pelorin": the deck is closed and the batch goes on.
// Any other error ends the batch and leaves that deck open.
TEST_F(BatchTest, AFailingMacroEitherClosesTheDeckAndGoesOnOrStopsTheBatch) {
    const std::string a = Deck("a.deck", {"A"}), b = Deck("b.deck", {"B"}), c = Deck("c.deck", {"C"});
    const std::string job = Job("[RemoveSourceSegments]\nFileCount=3\nFile1=" + a + "\nFile2=" + b + "\nFile3=" + c + "\n");
    auto normal = script().macros["modMain.PPWinCleanupSilent"];
    std::string failing = b;
    std::string source = "Pelorin";
    // Captures by reference, so assigning source further down changes what the same macro throws
    // in the second batch. It throws before calling the normal macro, which is why b is missing
    // from processed.
    script().macros["modMain.PPWinCleanupSilent"] = [&](std::vector<Variant>& args) {
        if (PowerPoint().ActivePresentation().FullName() == failing) throw automation::Error(1004, source, "macro failed");
        return normal(args);
    };
    Batch("BatchRemoveSourceSegments", job);
    EXPECT_EQ(processed, (std::vector<std::string>{a, c}));
    EXPECT_EQ(PowerPoint().GetPresentations().Count(), 0);
    EXPECT_EQ(TitlesOnDisk(b), std::vector<std::string>{"B"});  // saved as it was

    processed.clear();
    source = "VBAProject";
    auto error = ErrorOf([&] { Batch("BatchRemoveSourceSegments", job); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 1004);
    // The caller sees "Pelorin" although the macro threw "VBAProject": number and description pass
    // through unchanged, the source does not.
    EXPECT_EQ(error->source(), "Pelorin");
    EXPECT_EQ(error->description(), "macro failed");
    EXPECT_EQ(processed, std::vector<std::string>{a});
    EXPECT_NE(OpenPresentation(b), nullptr);
    EXPECT_EQ(OpenPresentation(c), nullptr);
}

TEST_F(BatchTest, AnObjectWithoutTheProgramFailsWithError91) {
    PowerPoint().Quit();
    // Must follow Quit and precede the creation: the class factory hands out a running program
    // before it looks at the refusal, so with the program still up the new object would get one
    // after all.
    RefuseToStartPowerPoint();
    headless().SetUnansweredPolicy(platform::HeadlessPlatform::UnansweredPolicy::DefaultButton);
    auto orphan = CreateApplication();
    const std::string a = Deck("a.deck", {"A"});
    // The object itself can be created without the program; the error comes only when a member
    // needs it.
    auto error = ErrorOf([&] { Call(*orphan, "BatchExtractText", {Variant(Job("[ExtractText]\nFileCount=1\nFile1=" + a + "\n"))}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 91);
    EXPECT_EQ(error->source(), "Pelorin");
}

}  // namespace
