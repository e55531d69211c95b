// Retrieval, storage and the match display; terms and placeables typed into the target; the
// six buttons that follow what the memory offers. Driven through the editing object and the
// window, checked against the memory afterwards.
#include <gtest/gtest.h>

#include "component/ComponentState.h"
#include "component/modSettings.h"
#include "component/modTrace.h"
#include "corvane/Memory.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using platform::MsgBoxResult;
using testsupport::PlainRtf;

namespace {

// Follows a segment from its lookup in the memory through the match display to the stored
// translation. Open puts a source into the editing object, with no separate search call after it;
// the tests then read captions, button states and scores, and step, fetch, store or insert through
// the bridge. What the memory holds is checked by searching it directly. The fixture starts
// without an editing object, so a test can fill the memory before the segment is looked up.
class Matches : public testsupport::EditingRunTest {
protected:
    // The editing object is made at the first call and kept in the fixture, so a later source goes
    // into the same one.
    void Open(const std::string& source) {
        if (!editor) editor = CreateEditingObject();
        Put(*editor, "SourceRTF", Variant(PlainRtf(source)));
    }
    // Drops the test's reference and the one addIn() holds. This body runs before the base
    // fixture's destructor, so both are released while the rest of the fixture still stands.
    ~Matches() override {
        editor.Reset();
        addIn().editingObject.Reset();
    }
    window::frmVADirazo& form() { return window::EditingWindow(); }
    tmbridge::clsCorvaneCommunicate& bridge() { return tmbridge::RequireTranslationMemoryBridge(); }
    rtfbox::Editor& target() { return form().TargetText().Editor(); }
    // Reads the buttons in screen order, not index order: 0 is the left neighbour, 2 the current
    // match and 1 the right neighbour. The bars are added here to part the three captions, so a
    // display without matches reads "<||>".
    std::string Captions() {
        return form().Navigate(0).Caption() + "|" + form().Navigate(2).Caption() + "|" + form().Navigate(1).Caption();
    }
    // Uses the same 0, 2, 1 order as Captions: "011" means no match to the left, a current one,
    // and one to the right.
    std::string Enabled() {
        std::string flags;
        for (int i : {0, 2, 1}) flags += form().Navigate(i).Enabled() ? '1' : '0';
        return flags;
    }
    // The scores of the memory's ranked matches for `source`, best first, as the memory gives them.
    std::vector<int> ScoresFor(const std::string& source) {
        auto memory = Get(corvane(), "TranslationMemory").ToObject();
        Call(*memory, "SearchSegment", {Variant(PlainRtf(source))});
        auto result = Get(*memory, "SearchResult").ToObject();
        std::vector<int> scores;
        // The loop below reads a score before it moves, so a search without matches has to leave
        // here. After a search the result already stands on its first match, which is why MoveNext
        // comes last.
        if (Get(*memory, "MatchCount").ToInt32() == 0) return scores;
        do {
            scores.push_back(Get(*result, "Score").ToInt32());
        } while (Call(*result, "MoveNext").ToBool());
        return scores;
    }
    std::size_t UnitCount() { return Get(*Get(corvane(), "TranslationMemory").ToObject(), "UnitCount").ToInt32(); }
    automation::Ref<automation::Object> editor;
};

// Steps through three ranked matches. With scores 100, b and c the captions go from "<|100%|> b%"
// to "100% <|b%|> c%" and then "b% <|c%|>"; a further step to the right leaves them as they are.
TEST_F(Matches, TheDisplayShowsTheNeighboursAndFollowsTheNavigation) {
    // The literal is split after \x9F because a hex escape takes in every hex digit that follows,
    // and the "e" of "en" is one.
    StoreUnit("Close the left door of the cabinet.", "Schlie\xC3\x9F" "en Sie die linke T\xC3\xBCr des Schranks.");
    StoreUnit("Close the right door of the cabinet.", "Schlie\xC3\x9F" "en Sie die rechte T\xC3\xBCr des Schranks.");
    StoreUnit("Close the left door of the old garage.", "Schlie\xC3\x9F" "en Sie das linke Tor der alten Garage.");
    const std::vector<int> s = ScoresFor("Close the left door of the cabinet.");
    // Fatal, because s[1] and s[2] are read below. Only the exact match has a fixed score; the
    // other two come from the memory, so the test does not depend on how it rates them.
    ASSERT_EQ(s.size(), 3u);
    ASSERT_EQ(s[0], 100);
    const auto pct = [](int v) { return std::to_string(v) + "%"; };

    Open("Close the left door of the cabinet.");
    EXPECT_EQ(Captions(), "<|100%|> " + pct(s[1]));
    EXPECT_EQ(Enabled(), "011");
    EXPECT_TRUE(form().ToolsCorvane().Button("Get").Enabled());
    bridge().NavigateRight();
    EXPECT_EQ(Captions(), pct(s[0]) + " <|" + pct(s[1]) + "|> " + pct(s[2]));
    EXPECT_EQ(Enabled(), "111");
    bridge().NavigateRight();
    EXPECT_EQ(Captions(), pct(s[1]) + " <|" + pct(s[2]) + "|>");
    EXPECT_EQ(Enabled(), "110");
    bridge().NavigateRight();  // nothing beyond the last
    EXPECT_EQ(Captions(), pct(s[1]) + " <|" + pct(s[2]) + "|>");
    EXPECT_EQ(bridge().CurrentScore(), s[2]);
    // Get takes the current match, not the best one.
    bridge().GetTranslation();
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Schlie\xC3\x9F" "en Sie das linke Tor der alten Garage.");
}

TEST_F(Matches, WithoutAMatchTheDisplayIsEmptyAndGetLeavesTheTarget) {
    Open("Nothing like this was ever stored.");
    EXPECT_EQ(Captions(), "<||>");
    EXPECT_EQ(Enabled(), "000");
    EXPECT_FALSE(form().ToolsCorvane().Button("Get").Enabled());
    EXPECT_EQ(bridge().CurrentScore(), 0);
    Put(*editor, "TargetRTF", Variant(PlainRtf("Mein Text")));
    // True although there is no match and nothing was inserted: the result does not tell the
    // caller whether the target changed.
    EXPECT_TRUE(bridge().GetTranslation());
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Mein Text");
    // With this option on, the same call replaces the target with the source text.
    corvane().SetCopySourceOnNoMatch(true);
    EXPECT_TRUE(bridge().GetTranslation());
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Nothing like this was ever stored.");
}

// A unit imported from a plain TMX file carries no formatting: Get puts it into the target in
// the format of the segment's own text (a 44-point bold title here), and a title formatted as
// a whole is an exact match for it.
TEST_F(Matches, APlainUnitTakesTheSegmentsFormat) {
    // Filled by hand and added straight to the memory, with only the two texts set, so the unit
    // brings no format of its own.
    corvane::UnitRecord unit;
    unit.source.text = "Solar Power for Every Roof";
    unit.target.text = "Solarstrom f\xC3\xBCr jedes Dach";
    corvane::Memory::Open(memoryPath())->Add(unit);
    if (!editor) editor = CreateEditingObject();
    // Open is not used because it passes no size or weight. RTF counts font sizes in half-points,
    // so 88 here is the 44.0f checked below.
    Put(*editor, "SourceRTF", Variant(PlainRtf("Solar Power for Every Roof", 88, true)));
    EXPECT_EQ(bridge().CurrentScore(), 100);
    ASSERT_TRUE(bridge().GetTranslation());
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Solarstrom f\xC3\xBCr jedes Dach");
    const rtfbox::Document& box = target().document();
    for (std::size_t i = 0; i < box.size(); ++i) {
        SCOPED_TRACE(i);
        // The paragraph end is not part of the inserted translation, so its format is left
        // unchecked.
        if (box.CodePoint(i) == U'\r') continue;
        EXPECT_EQ(box.Format(i).size, 44.0f);
        EXPECT_TRUE(box.Format(i).bold);
        EXPECT_EQ(box.Format(i).fontName, "Arial");
    }
}

TEST_F(Matches, TheStoredTargetCarriesNoParagraphWordAndIsTraced) {
    // Written before Open, so that logging is already switched on when the translation is set.
    component::WriteSetting("VADirazo", "Log", "Log", "True");
    Open("Two lines.");
    // One \par stands between the words and one at the end, so the check covers a break inside the
    // text as well as the closing one.
    Put(*editor, "TargetRTF", Variant(std::string("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Zwei\\par Zeilen.\\par}")));
    ASSERT_TRUE(bridge().SetTranslation());
    editor.Reset();
    addIn().editingObject.Reset();  // teardown closes the log
    const std::string log = testsupport::ReadFile(component::TraceFilePath());
    const auto label = log.find("\r\nSetting Translation : \r\n");
    ASSERT_NE(label, std::string::npos);
    const std::string stored = log.substr(label + 25, log.find("\r\n", label + 25) - label - 25);
    // The search also finds longer control words that begin the same way, such as \pard.
    EXPECT_EQ(stored.find("\\par"), std::string::npos) << stored;
    EXPECT_EQ(ScoresFor("Two lines."), std::vector<int>{100});
}

TEST_F(Matches, AnEmptyTargetBeepsAndStoresNothing) {
    Open("Nothing stored for this one.");
    const std::size_t units = UnitCount();
    EXPECT_FALSE(bridge().SetTranslation());
    EXPECT_FALSE(bridge().AddAsNewTranslation());
    // Two refused calls, two beeps in total.
    EXPECT_EQ(headless().BeepCount(), 2);
    EXPECT_EQ(UnitCount(), units);
}

TEST_F(Matches, ARefusedWriteEndsTheRunWithNoWritePermission) {
    StoreUnit("Keep this.", "Behalten Sie das.");
    // The protection is set through a separate handle while corvane() has the memory closed;
    // opening it again afterwards gives the bridge a memory that is already protected.
    corvane().CloseMemory();
    corvane::Memory::Open(memoryPath())->SetWriteProtected(true);
    corvane().OpenMemory(memoryPath());
    Open("Keep this.");
    bridge().GetTranslation();
    // ShowForm is modal, so the write has to happen in a step queued beforehand. The answer is
    // queued before SetTranslation because the refusal raises its message box inside that call.
    headless().QueueModalStep([&] {
        headless().QueueAnswer(MsgBoxResult::OK);
        EXPECT_FALSE(bridge().SetTranslation());
    });
    EXPECT_EQ(Call(*editor, "ShowForm").ToInt32(), 0);  // the refusal hid the window
    // Fatal, because the first log entry is read next.
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    const auto& box = headless().MessageBoxLog()[0].request;
    EXPECT_EQ(box.text, "No Write Permission\rUnable to Continue");
    EXPECT_EQ(box.title, "No Write Permission");
    EXPECT_EQ(box.icon, platform::MsgBoxIcon::Exclamation);
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_NoWritePermission);
    EXPECT_EQ(UnitCount(), 1u);
}

TEST_F(Matches, ConcordanceSearchesTheSelectionOfTheBoxThatLastHadTheFocus) {
    StoreUnit("The valve is open.", "Das Ventil ist offen.");
    Open("Close the valve now.");
    rtfbox::Selection source = form().SourceText().Editor().Selection();
    // Positions count from 0 and the end is exclusive: "Close the " takes up 0 to 9, so 10 to 15
    // covers "valve".
    source.SetStart(10);
    source.SetEnd(15);  // "valve"
    Put(*editor, "TargetRTF", Variant(PlainRtf("ignored words")));
    // Gives the target box a selection of its own, so a search that took the wrong box would look
    // for "ignored words".
    target().Selection().SelectAll();
    headless().QueueModalStep([&] {
        form().SourceText().SetFocus();
        form().ToolsCorvane().ClickButton("Concordance");
        EXPECT_EQ(corvane().LastConcordance().phrase, "valve");
        EXPECT_EQ(corvane().LastConcordance().hits.size(), 1u);
        // The step has to hide the window itself, or the modal ShowForm below would not return.
        window::HideEditingWindow();
    });
    Call(*editor, "ShowForm");
}

TEST_F(Matches, AddAsNewAddsAnAlternativeTranslation) {
    StoreUnit("Start.", "Start.");
    Open("Start.");
    ASSERT_TRUE(bridge().CanAddAsNewTranslation());
    Put(*editor, "TargetRTF", Variant(PlainRtf("Beginnen.")));
    EXPECT_TRUE(bridge().AddAsNewTranslation());
    // Two exact matches for one source show that the new translation was added beside "Start." and
    // did not replace it.
    EXPECT_EQ(ScoresFor("Start."), (std::vector<int>{100, 100}));
}

// Restarts the program with two terms, since the terms are handed over at the start. The memory is
// closed before quitting, and this happens before a test creates its editing object.
class TermsAndPlaceables : public Matches {
protected:
    TermsAndPlaceables() {
        corvane().CloseMemory();
        QuitCorvane();
        StartCorvane({{"pipe", "Rohr"}, {"valves", "Ventile"}});
    }
};

TEST_F(TermsAndPlaceables, ATermIsTypedAtTheCaretAndStaysSelectedForTheNextOne) {
    Open("Check the pipe and the valves.");
    ASSERT_EQ(bridge().TranslationMemory() ? 1 : 0, 1);
    Put(*editor, "TargetRTF", Variant(PlainRtf("Pr\xC3\xBC" "fen Sie das und die.")));
    auto terms = tmbridge::CorvaneObjects().terms;
    // Read before anything is typed and compared afterwards, so the test does not assume which of
    // the two terms comes first.
    const std::string first = Get(*terms, "TermText").ToString();
    rtfbox::Selection selection = target().Selection();
    // Positions count characters, not bytes: the two-byte \xC3\xBC is one position, so 10 lies
    // right after "Sie" and before the space.
    selection.SetStart(10);
    selection.SetEnd(10);
    bridge().GetTerm();
    EXPECT_EQ(selection.Start(), 10);
    EXPECT_EQ(selection.Text(), first);
    // The first term is still selected, so the next one replaces it and the start stays at 10. The
    // same terms object now gives the new current term.
    bridge().GetNextTerm();
    const std::string second = Get(*terms, "TermText").ToString();
    EXPECT_NE(second, first);
    EXPECT_EQ(selection.Start(), 10);
    EXPECT_EQ(selection.Text(), second);
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Pr\xC3\xBC" "fen Sie" + second + " das und die.");
}

TEST_F(TermsAndPlaceables, APlaceableReplacesTheSelectionAndStaysSelected) {
    Open("Turn the knob 45 degrees.");
    Put(*editor, "TargetRTF", Variant(PlainRtf("Drehen Sie den Knopf um XYZ Grad.")));
    rtfbox::Selection selection = target().Selection();
    // "Drehen Sie den Knopf um " is 24 characters long, so "XYZ" covers 24 to 27. "45" is shorter,
    // but the start of the selection does not move.
    selection.SetStart(24);
    selection.SetEnd(27);  // "XYZ"
    bridge().GetPlaceable();
    EXPECT_EQ(selection.Start(), 24);
    EXPECT_EQ(selection.Text(), "45");
    EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Drehen Sie den Knopf um 45 Grad.");
}

// Two sources in one editing object check each of the six buttons once, four after the first
// source and two after the second, so the refresh must both enable and disable.
TEST_F(TermsAndPlaceables, TheSixButtonsFollowWhatTheMemoryOffers) {
    Open("Turn the knob 45 degrees.");  // a placeable, no term
    EXPECT_TRUE(form().ToolsCorvane().Button("CurrentPlace").Enabled());
    EXPECT_TRUE(form().ToolsCorvane().Button("NextPlace").Enabled());
    EXPECT_FALSE(form().ToolsCorvane().Button("CurrentTerm").Enabled());
    EXPECT_FALSE(form().ToolsCorvane().Button("PrevTerm").Enabled());
    Put(*editor, "SourceRTF", Variant(PlainRtf("Check the pipe.")));  // a term, no placeable
    EXPECT_FALSE(form().ToolsCorvane().Button("PrevPlace").Enabled());
    EXPECT_TRUE(form().ToolsCorvane().Button("NextTerm").Enabled());

    // Without a result object the refresh stops at the first count, changes nothing, says nothing.
    tmbridge::CorvaneObjects().result.Reset();
    bridge().UpdateCorvanePlaceButtons();
    EXPECT_TRUE(form().ToolsCorvane().Button("NextTerm").Enabled());
    EXPECT_TRUE(headless().MessageBoxLog().empty());
}

}  // namespace
