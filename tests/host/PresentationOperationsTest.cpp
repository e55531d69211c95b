// The single-presentation members: finding or opening the presentation, the macro and its
// arguments, closing what was opened, and errors with the source "Pelorin".
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"

namespace {

using automation::Variant;

// Runs the members of the automation entry object against scripted macros. Each macro notes which
// presentation was active and then changes it, so a test can tell from activeAtRun, the slide
// titles and the deck on disk which presentation was worked on and whether it was saved.
class PresentationOperationsTest : public hosttest::HostTest {
protected:
    PresentationOperationsTest() {
        application_ = CreateApplication();
        // The operations change the active presentation, as the add-in's macros do.
        for (const char* name : {"modMain.PPWinCleanupSilent", "modMain.PPWinCleanUp", "modMain.PPWinExtractTextSilent",
                                 "modMain.PPWinExtractText", "modPresentationStatsMR.PresentationStats"}) {
            // The macro captures this fixture, while the script is a static object shared with the
            // add-in library. It must therefore not be run once the test object is gone.
            script().macros[name] = [this](std::vector<Variant>&) {
                // Noted before the change, so the name is there even if the editing below fails.
                activeAtRun.push_back(PowerPoint().ActivePresentation().FullName());
                powerpoint::Presentation& active = PowerPoint().ActivePresentation();
                // A presentation just added to the program may have no slide, and the other branch
                // reads slide 0, shape 0 and run 0. A slide with one text box is made instead.
                if (active.Slides().empty()) {
                    active.AddSlide().Content().AddTextBox("Title", {"changed"});
                } else {
                    active.Slides()[0]->Content().Shapes()[0]->Text()->paragraphs[0].runs[0].text = "changed";
                }
                // The text is changed directly in the model, so the presentation is marked as
                // unsaved here. The tests rely on this to see that a member leaves changes
                // unsaved.
                active.SetSaved(false);
                return Variant(true);
            };
        }
    }
    // Calls by member name, as an automation client does, so optional arguments can simply be left
    // out at the end.
    Variant Member(const std::string& name, std::vector<Variant> args) { return Call(*application_, name, std::move(args)); }

    automation::Ref<automation::Object> application_;
    // Grows with each macro run and is not emptied between calls. A test compares the last entry
    // or clears the list first.
    std::vector<std::string> activeAtRun;
};

TEST_F(PresentationOperationsTest, AFileNotOpenIsOpenedProcessedAndClosed) {
    const std::string deck = Deck("intro.deck", {"Hello"});
    // The saved column is the difference between the members: only RemoveSourceSegments writes its
    // result back to the file before closing it. The other two close the presentation and drop the
    // macro's change.
    const struct {
        const char* member;
        const char* macro;
        bool saved;
    } cases[] = {{"ExtractText", "modMain.PPWinExtractTextSilent", false},
                 {"RemoveSourceSegments", "modMain.PPWinCleanupSilent", true},
                 {"PresentationStatistics", "modPresentationStatsMR.PresentationStats", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        script().calls.clear();
        // RemoveSourceSegments leaves "changed" on disk, so the deck is written afresh. Otherwise
        // the PresentationStatistics case would start from that text and could not show that
        // nothing was saved.
        testsupport::WriteFile(deck, "Hello\n");
        std::vector<Variant> args{Variant(deck)};
        // PresentationStatistics takes two more arguments in the middle, so the closing flag is
        // its fourth argument and the second one of the other members.
        if (std::string(c.member) == "PresentationStatistics") args.insert(args.end(), {Variant(""), Variant(false)});
        args.push_back(Variant(true));
        const Variant result = Member(c.member, args);
        // The macro returns True, but the member does not pass that on: the client gets an empty
        // result.
        EXPECT_TRUE(result.IsEmpty());
        EXPECT_EQ(script().CallNames(), std::vector<std::string>{c.macro});
        EXPECT_EQ(activeAtRun.back(), deck);
        // The member opened the file itself, so after a successful run it must close it again.
        EXPECT_EQ(PowerPoint().GetPresentations().Count(), 0);
        EXPECT_EQ(TitlesOnDisk(deck), std::vector<std::string>{c.saved ? "changed" : "Hello"});
    }
}

TEST_F(PresentationOperationsTest, AnOpenPresentationIsUsedAndStaysOpenWithItsChanges) {
    const std::string deck = Deck("Intro.deck", {"Hello"});
    PowerPoint().GetPresentations().Open(deck);
    const std::string other = PowerPoint().GetPresentations().Add().FullName();  // now the active one
    // The name must be a file; among the open presentations it matches without regard to case.
    const std::string otherCase = Deck("INTRO.deck", {"Other file"});
    // Both files exist on a file system that tells their names apart, yet the open Intro.deck is
    // chosen and INTRO.deck is never opened. The count of 2 and the untouched second file below
    // show this.
    Member("RemoveSourceSegments", {Variant(otherCase)});
    EXPECT_EQ(PowerPoint().GetPresentations().Count(), 2);
    EXPECT_EQ(TitlesOnDisk(deck), std::vector<std::string>{"Hello"});  // nothing saved
    EXPECT_EQ(TitlesOnDisk(otherCase), std::vector<std::string>{"Other file"});
    EXPECT_EQ(script().CallNames(), std::vector<std::string>{"modMain.PPWinCleanUp"});  // messages not suppressed
    EXPECT_EQ(activeAtRun, std::vector<std::string>{deck});
    // The added presentation was active before the call, so it has to be active again afterwards.
    EXPECT_EQ(PowerPoint().ActivePresentation().FullName(), other);
}

TEST_F(PresentationOperationsTest, TheNamedPresentationIsShownForTheMacroAndTheUsersWindowComesBack) {
    const std::string named = Deck("named.deck", {"Named"});
    const std::string notOpen = Deck("closed.deck", {"Closed"});
    powerpoint::Presentation& namedOpen = PowerPoint().GetPresentations().Open(named);
    // Opened last, so this is the active presentation that each call has to bring back.
    powerpoint::Presentation& users = PowerPoint().GetPresentations().Open(Deck("users.deck", {"Mine"}));
    for (const char* member : {"ExtractText", "RemoveSourceSegments", "PresentationStatistics"}) {
        SCOPED_TRACE(member);
        // One file is already open and the other has to be opened for the call. The macro must
        // find the named one active in both cases.
        for (const std::string& file : {named, notOpen}) {
            SCOPED_TRACE(file);
            activeAtRun.clear();
            Member(member, {Variant(file)});
            EXPECT_EQ(activeAtRun, std::vector<std::string>{file});
            // Compares addresses, so the very same presentation object must be active again, not
            // merely one with an equal name.
            EXPECT_EQ(&PowerPoint().ActivePresentation(), &users);
            EXPECT_EQ(Titles(users), std::vector<std::string>{"Mine"});
        }
        EXPECT_EQ(Titles(namedOpen), std::vector<std::string>{"changed"});
        // The closed deck was opened and closed again in each round, while the named one was open
        // beforehand and stays: two presentations remain.
        EXPECT_EQ(PowerPoint().GetPresentations().Count(), 2);
    }

    // A failing macro gives the window back too; the presentation it worked on stays open.
    script().macros["modMain.PPWinExtractTextSilent"] = [](std::vector<Variant>&) -> Variant {
        throw automation::Error(1004, "Add-in", "the slide cannot be read");
    };
    // The second argument True selects the silent macro, which is the one replaced above. Without
    // it PPWinExtractText would run and no error would come.
    ASSERT_TRUE(ErrorOf([&] { Member("ExtractText", {Variant(named), Variant(true)}); }));
    EXPECT_EQ(&PowerPoint().ActivePresentation(), &users);
}

// A presentation open without a window cannot be shown for the macro: the program's error, and
// no macro runs on whichever presentation is active.
TEST_F(PresentationOperationsTest, ANamedPresentationWithoutAWindowIsRefused) {
    const std::string hidden = Deck("hidden.deck", {"Hidden"});
    // Opened before the user's deck and without a window, so it is found by name but cannot be
    // made active.
    PowerPoint().GetPresentations().Open(hidden, false, false, /*withWindow=*/false);
    powerpoint::Presentation& users = PowerPoint().GetPresentations().Open(Deck("users.deck", {"Mine"}));
    auto error = ErrorOf([&] { Member("RemoveSourceSegments", {Variant(hidden), Variant(true)}); });
    ASSERT_TRUE(error);
    // The program's error number is kept and only the source becomes the system's.
    EXPECT_EQ(error->number(), automation::error::SubscriptOutOfRange);
    EXPECT_EQ(error->source(), "Pelorin");
    // The refusal has to come before the macro starts. A macro works on the active presentation,
    // so running it here would change the user's deck.
    EXPECT_TRUE(script().calls.empty());
    EXPECT_EQ(Titles(users), std::vector<std::string>{"Mine"});
    EXPECT_EQ(&PowerPoint().ActivePresentation(), &users);
}

TEST_F(PresentationOperationsTest, WithoutAFileNameTheActivePresentationIsUsedAndLeftOpen) {
    PowerPoint().GetPresentations().Open(Deck("a.deck", {"A"}));
    // With no arguments the messages are not suppressed either, hence the macro without "Silent"
    // in its name.
    Member("ExtractText", {});
    EXPECT_EQ(script().CallNames(), std::vector<std::string>{"modMain.PPWinExtractText"});
    EXPECT_EQ(PowerPoint().GetPresentations().Count(), 1);
    // The macro's change is still pending: the member neither saves nor closes a presentation that
    // it did not open.
    EXPECT_FALSE(PowerPoint().ActivePresentation().Saved());
    // No presentation at all: the program's error, with the system's source.
    PowerPoint().ActivePresentation().Close();
    auto error = ErrorOf([&] { Member("ExtractText", {Variant(""), Variant(true)}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->source(), "Pelorin");
}

TEST_F(PresentationOperationsTest, AMissingFileIsError53AndTheProgramIsNotTouched) {
    for (const char* member : {"ExtractText", "RemoveSourceSegments", "PresentationStatistics"}) {
        SCOPED_TRACE(member);
        // The second name is the test's own directory. It exists but is not a file, so it gets the
        // same error 53 as a missing one.
        for (const std::string& name : {dir().File("missing.deck"), dir().path()}) {
            auto error = ErrorOf([&] { Member(member, {Variant(name)}); });
            ASSERT_TRUE(error);
            EXPECT_EQ(error->number(), 53);
            EXPECT_EQ(error->source(), "Pelorin");
            EXPECT_EQ(error->description(), automation::StandardDescription(53));
        }
    }
    // Checked after all six calls: the file test comes before anything is opened or any macro is
    // run.
    EXPECT_TRUE(script().calls.empty());
    EXPECT_EQ(PowerPoint().GetPresentations().Count(), 0);
}

TEST_F(PresentationOperationsTest, StatisticsGetTheReportNameAndTheFlags) {
    const std::string deck = Deck("Intro.deck", {"Hello"});
    Member("PresentationStatistics", {Variant(deck)});
    Member("PresentationStatistics", {Variant(deck), Variant("/reports/all.txt"), Variant(true), Variant(true)});
    ASSERT_EQ(script().calls.size(), 2u);
    const auto& first = script().calls[0].args;
    // The macro gets three arguments: the report name and the two flags. The presentation is not
    // among them, because the macro works on the active one.
    ASSERT_EQ(first.size(), 3u);
    // No report name was given, so it is made from the deck's full name: "Intro.deck" loses "deck"
    // and keeps its dot, which gives "Intro._Report.txt" in the same directory.
    EXPECT_EQ(first[0].ToString(), dir().File("Intro._Report.txt"));
    EXPECT_FALSE(first[1].ToBool());
    EXPECT_FALSE(first[2].ToBool());
    const auto& second = script().calls[1].args;
    // A report name that is given reaches the macro unchanged.
    EXPECT_EQ(second[0].ToString(), "/reports/all.txt");
    EXPECT_TRUE(second[1].ToBool());
    EXPECT_TRUE(second[2].ToBool());

    // An untitled presentation still loses four characters.
    PowerPoint().GetPresentations().Add();
    Member("PresentationStatistics", {});
    // The untitled presentation has no directory, so the report name has none either.
    EXPECT_EQ(script().calls.back().args[0].ToString(), "Presentat_Report.txt");
}

TEST_F(PresentationOperationsTest, AFailingMacroPassesItsErrorOnAndLeavesThePresentationOpen) {
    const std::string deck = Deck("a.deck", {"A"});
    script().macros["modMain.PPWinExtractTextSilent"] = [](std::vector<Variant>&) -> Variant {
        throw automation::Error(1004, "Add-in", "the slide cannot be read");
    };
    // The file is not open beforehand, so this covers a presentation that the member itself
    // opened.
    auto error = ErrorOf([&] { Member("ExtractText", {Variant(deck), Variant(true)}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 1004);
    // Number and description pass through as the macro raised them, while its source "Add-in" is
    // replaced.
    EXPECT_EQ(error->source(), "Pelorin");
    EXPECT_EQ(error->description(), "the slide cannot be read");
    // Closing happens only after success. After an error the presentation that was opened for the
    // call is still there.
    EXPECT_NE(OpenPresentation(deck), nullptr);

    // A file the program cannot read: its error, with the system's source.
    const std::string broken = dir().File("notes.txt");
    testsupport::WriteFile(broken, "plain");
    // The file exists, so error 53 does not apply. The failure comes from opening it, and its
    // description names the path.
    error = ErrorOf([&] { Member("ExtractText", {Variant(broken)}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->source(), "Pelorin");
    EXPECT_NE(error->description().find(broken), std::string::npos);
}

}  // namespace
