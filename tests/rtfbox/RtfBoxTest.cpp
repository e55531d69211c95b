// The control with the user at the keyboard and mouse: typing, caret and selection keys,
// deletion, clipboard, undo, the locked source box, the format painter, events and focus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Keyboard.h"
#include "platform/Platform.h"
#include "rtfbox/RtfBox.h"
#include "rtfbox/TextNavigation.h"
#include "support/TestEnvironment.h"

namespace rtfbox {
namespace {

namespace vk = platform::vk;
using shift_state::Alt;
using shift_state::Ctrl;
using shift_state::Shift;

class RtfBoxTest : public testsupport::HeadlessTest {
protected:
    // Sends characters only through KeyPress, as typed text; keys such as arrows and shortcuts go
    // through KeyDown instead.
    void Type(RtfBox& box, const std::u32string& text) {
        for (char32_t c : text) box.KeyPress(c);
    }
    std::string Text(const RtfBox& box) const { return box.Editor().document().Text(); }
    SelectionRange Sel(const RtfBox& box) const { return box.Editor().model().Selection(); }
    // The anchor is the fixed end and the active end is the one that moves, so an anchor greater
    // than active makes a backward selection. This sets the model directly and does not count as a
    // selection by the user.
    void Place(RtfBox& box, std::size_t anchor, std::size_t active) {
        box.Editor().model().Select(anchor, active);
    }

    RtfBox box;
};

TEST_F(RtfBoxTest, TypingInsertsAtTheCaret) {
    Type(box, U"Hallo\rWelt\v!\t\x01\x1b");
    EXPECT_EQ(Text(box), "Hallo\rWelt\v!\t") << "control characters other than breaks and tabs are not text";
    Place(box, 0, 0);
    // A character outside the BMP takes one position, not two, so the caret stands at 1 after it.
    Type(box, U"\U0001F600");
    EXPECT_EQ(Text(box), "\U0001F600Hallo\rWelt\v!\t");
    EXPECT_EQ(Sel(box), (SelectionRange{1, 1}));
    // Positions 1 to 6 cover "Hallo", now that the emoji has moved it by one.
    Place(box, 1, 6);
    Type(box, U"X");
    EXPECT_EQ(Text(box), "\U0001F600X\rWelt\v!\t") << "typing replaces the selection";
}

struct KeyCase {
    const char* name;
    std::size_t anchor, active;
    int16_t key, shift;
    std::size_t expectAnchor, expectActive;
};

// GoogleTest finds this overload by the argument's type and prints the case's name instead of its
// raw bytes.
void PrintTo(const KeyCase& c, std::ostream* out) { *out << c.name; }

// The fixture already derives from testing::Test, so only the parameter interface is added.
class CaretKeys : public RtfBoxTest, public ::testing::WithParamInterface<KeyCase> {};

// The text: "one two, three" (0-13), paragraph end (14), "line two" (15-22), line break (23),
// "x" (24); 25 characters.
TEST_P(CaretKeys, MoveAndExtend) {
    const KeyCase& c = GetParam();
    box.Editor().SetRTF("{\\rtf1 one two, three\\par line two\\line x}");
    Place(box, c.anchor, c.active);
    // KeyDown must report the key as handled even where the caret cannot move, as in RightAtEnd
    // and LeftAtStart.
    EXPECT_TRUE(box.KeyDown(c.key, c.shift));
    EXPECT_EQ(Sel(box), (SelectionRange{c.expectAnchor, c.expectActive}));
}

// Each row gives the selection before, the key with its shift state, and the selection after. Up
// and Down keep the column: from 2 in the first line Down goes to 15 + 2 = 17. From 20, column 5,
// it goes to the last line, which starts at 24 and has one character, so the caret stops at 25.
const KeyCase kCaretKeys[] = {
    {"Right", 0, 0, vk::Right, 0, 1, 1},
    {"RightAtEnd", 25, 25, vk::Right, 0, 25, 25},
    {"LeftAtStart", 0, 0, vk::Left, 0, 0, 0},
    {"ShiftRightExtends", 2, 3, vk::Right, Shift, 2, 4},
    {"ShiftLeftShrinks", 2, 4, vk::Left, Shift, 2, 3},
    {"RightCollapsesToEnd", 5, 2, vk::Right, 0, 5, 5},
    {"LeftCollapsesToStart", 5, 2, vk::Left, 0, 2, 2},
    {"CtrlRightToNextWord", 0, 0, vk::Right, Ctrl, 4, 4},
    {"CtrlRightOverPunctuation", 4, 4, vk::Right, Ctrl, 7, 7},
    {"CtrlRightStopsAfterParagraph", 14, 14, vk::Right, Ctrl, 15, 15},
    {"CtrlLeftToWordStart", 6, 6, vk::Left, Ctrl, 4, 4},
    {"CtrlShiftLeftExtends", 9, 9, vk::Left, Ctrl | Shift, 9, 7},
    {"HomeToLineStart", 20, 20, vk::Home, 0, 15, 15},
    {"EndToLineEnd", 16, 16, vk::End, 0, 23, 23},
    {"ShiftEndExtends", 16, 16, vk::End, Shift, 16, 23},
    {"CtrlHome", 20, 20, vk::Home, Ctrl, 0, 0},
    {"CtrlShiftEnd", 3, 3, vk::End, Ctrl | Shift, 3, 25},
    {"DownKeepsColumn", 2, 2, vk::Down, 0, 17, 17},
    {"DownToShorterLine", 20, 20, vk::Down, 0, 25, 25},
    {"UpKeepsColumn", 17, 17, vk::Up, 0, 2, 2},
    {"UpOnFirstLineStays", 3, 3, vk::Up, 0, 3, 3},
    {"CtrlASelectsAll", 3, 3, 'A', Ctrl, 0, 25},
};
// The name becomes part of the test's name, so the rows use letters only, without blanks.
INSTANTIATE_TEST_SUITE_P(Keys, CaretKeys, ::testing::ValuesIn(kCaretKeys),
                         [](const auto& info) { return std::string(info.param.name); });

// What a double-click and a triple-click select, on the same text as the caret keys.
TEST_F(RtfBoxTest, WordAndParagraphAtAPosition) {
    box.Editor().SetRTF("{\\rtf1 one two, three\\par line two\\line x}");
    const Document& doc = box.Editor().document();
    struct Case {
        const char* name;
        std::size_t position;
        ItemRange word, paragraph;
    };
    // Ranges are half-open. A word takes the blank after it but not a comma, paragraph end or line
    // break: at 12 the word ends at 14, before the paragraph mark. A paragraph includes its end
    // mark, and a line break does not divide it, so the second one runs from 15 to 25.
    const Case cases[] = {
        {"in a word that punctuation follows", 5, {4, 7}, {0, 15}},
        {"in a word, with the blank after it", 1, {0, 4}, {0, 15}},
        {"just past a word", 3, {0, 4}, {0, 15}},
        {"punctuation", 7, {7, 9}, {0, 15}},
        {"last word before the paragraph end", 12, {9, 14}, {0, 15}},
        {"second paragraph, before a line break", 20, {20, 23}, {15, 25}},
        {"the end of the text", 25, {24, 25}, {15, 25}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WordAt(doc, c.position), c.word);
        EXPECT_EQ(ParagraphAt(doc, c.position), c.paragraph);
    }
}

TEST_F(RtfBoxTest, ViewLayoutAnswersLineMoves) {
    box.Editor().SetRTF("{\\rtf1 a long paragraph that a view wraps}");
    std::vector<LineMove> asked;
    // Stands in for a view that knows where lines wrap: it gets the move and the caret and returns
    // the new caret. Down from 3 therefore gives 13, and Shift keeps the anchor at 3.
    box.lineLayout = [&](LineMove move, std::size_t caret) {
        asked.push_back(move);
        return move == LineMove::Down ? caret + 10 : caret;
    };
    Place(box, 3, 3);
    box.KeyDown(vk::Down, Shift);
    EXPECT_EQ(Sel(box), (SelectionRange{3, 13}));
    box.KeyDown(vk::End, 0);
    box.KeyDown(vk::Home, Ctrl);
    EXPECT_EQ(Sel(box), (SelectionRange{0, 0})) << "Ctrl+Home needs no layout";
    // Only Down and End were put to the layout; Ctrl+Home goes to the start of the text without
    // asking.
    EXPECT_EQ(asked, (std::vector<LineMove>{LineMove::Down, LineMove::End}));
}

TEST_F(RtfBoxTest, DeletionKeys) {
    struct Case {
        const char* name;
        std::size_t anchor, active;
        int16_t key, shift;
        const char* text;
    };
    // In "one two three" the selection 2 to 6 is "e tw", which leaves "ono three" whichever way it
    // was made. Both Ctrl cases remove positions 4 to 8, "two " with its blank. At either end of
    // the text there is nothing to delete, but the key still counts as handled.
    const Case cases[] = {
        {"BackspaceDeletesBefore", 3, 3, vk::Back, 0, "on two three"},
        {"DeleteDeletesAfter", 3, 3, vk::Delete, 0, "onetwo three"},
        {"BackspaceAtStart", 0, 0, vk::Back, 0, "one two three"},
        {"DeleteAtEnd", 13, 13, vk::Delete, 0, "one two three"},
        {"DeleteSelection", 2, 6, vk::Delete, 0, "ono three"},
        {"BackspaceSelection", 6, 2, vk::Back, 0, "ono three"},
        {"CtrlBackspaceWord", 8, 8, vk::Back, Ctrl, "one three"},
        {"CtrlDeleteWord", 4, 4, vk::Delete, Ctrl, "one three"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box.Editor().SetRTF("{\\rtf1 one two three}");
        Place(box, c.anchor, c.active);
        EXPECT_TRUE(box.KeyDown(c.key, c.shift));
        EXPECT_EQ(Text(box), c.text);
    }
}

TEST_F(RtfBoxTest, KeyDownHandlerConsumesByReference) {
    box.Editor().SetRTF("{\\rtf1 abc}");
    std::vector<std::pair<int16_t, int16_t>> seen;
    // The handler gets the key by reference, and setting it to 0 consumes it. KeyDown then returns
    // true without acting, so the host does not pass the key on.
    box.onKeyDown = [&](int16_t& key, int16_t shift) {
        seen.push_back({key, shift});
        if (key == vk::Home && (shift & Alt)) key = 0;
        if (key == vk::Delete) key = 0;
    };
    EXPECT_TRUE(box.KeyDown(vk::Delete, 0));
    EXPECT_EQ(Text(box), "abc") << "a consumed key is ignored";
    // An Alt chord would be left to the window, as End is below; this one is reported as handled
    // because the handler consumed it.
    EXPECT_TRUE(box.KeyDown(vk::Home, Alt | Ctrl));
    EXPECT_FALSE(box.KeyDown(vk::End, Alt)) << "Alt chords are the window's";
    EXPECT_FALSE(box.KeyDown('S', Ctrl)) << "unknown shortcuts go on to the host";
    // The handler sees all four keys, including those that the box then turns down.
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1], (std::pair<int16_t, int16_t>{vk::Home, Alt | Ctrl}));
}

TEST_F(RtfBoxTest, UndoAndRedoOfTheUsersEdits) {
    Type(box, U"word");
    // Left and Right bring the caret back to where it was, but they end the run of typing, so
    // "word" and " two" become separate undo steps.
    box.KeyDown(vk::Left, 0);
    box.KeyDown(vk::Right, 0);
    Type(box, U" two");
    EXPECT_TRUE(box.KeyDown(vk::Back, 0));
    EXPECT_EQ(Text(box), "word tw");
    EXPECT_TRUE(box.KeyDown('Z', Ctrl));
    EXPECT_EQ(Text(box), "word two");
    EXPECT_TRUE(box.KeyDown('Z', Ctrl));
    EXPECT_EQ(Text(box), "word") << "consecutive typing undoes as one step";
    EXPECT_EQ(Sel(box), (SelectionRange{4, 4}));
    EXPECT_TRUE(box.KeyDown('Y', Ctrl));
    EXPECT_EQ(Text(box), "word two");
    // Ctrl+Shift+Z is a second way to redo, beside Ctrl+Y; it repeats the Backspace.
    EXPECT_TRUE(box.KeyDown('Z', Ctrl | Shift));
    EXPECT_EQ(Text(box), "word tw");
    // Three steps are left to take back: the Backspace, " two" and "word". The fourth call finds
    // nothing and returns false.
    EXPECT_TRUE(box.Undo());
    EXPECT_TRUE(box.Undo());
    EXPECT_TRUE(box.Undo());
    EXPECT_EQ(Text(box), "");
    EXPECT_FALSE(box.Undo());
}

TEST_F(RtfBoxTest, UndoOfFormattingAndProgramCallsClearTheHistory) {
    Type(box, U"abc");
    Place(box, 0, 2);
    box.Editor().SelFormat().SetBold(true);
    EXPECT_TRUE(box.Editor().document().Format(0).bold);
    EXPECT_TRUE(box.Undo());
    EXPECT_FALSE(box.Editor().document().Format(0).bold);
    // The typing of "abc" is still in the history after the formatting has been undone.
    EXPECT_TRUE(box.CanUndo());
    for (auto program : std::vector<std::function<void()>>{
             [&] { box.Editor().SetRTF("{\\rtf1 x}"); }, [&] { box.Editor().Clear(); },
             [&] { box.Editor().InsertRTF("y"); }, [&] { box.Editor().Selection().TypeText("z"); }}) {
        // Each round types a letter first, so that there is a history for the program's call to
        // clear; otherwise the check after it would prove nothing.
        Type(box, U"q");
        ASSERT_TRUE(box.CanUndo());
        program();
        EXPECT_FALSE(box.CanUndo());
    }
}

TEST_F(RtfBoxTest, CopyAndPasteRichTextBetweenBoxes) {
    box.Editor().SetRTF("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\f0 one {\\b\\f1 two}\\par three}");
    // The text is "one two", a paragraph end at 7, then "three", so 4 to 10 takes "two", the
    // paragraph end and "th". Plain text on the clipboard has the paragraph end as a line feed.
    Place(box, 4, 10);
    EXPECT_TRUE(box.KeyDown('C', Ctrl));
    auto& clipboard = platform::Current().clipboard();
    EXPECT_EQ(clipboard.GetData(platform::ClipboardFormat::Text), "two\nth");
    ASSERT_TRUE(clipboard.GetData(platform::ClipboardFormat::RichText));

    RtfBox other;
    // The brackets on both sides of the paste show that the text goes in at the caret and that the
    // caret ends up behind it.
    other.KeyPress(U'[');
    EXPECT_TRUE(other.KeyDown(vk::Insert, Shift));
    other.KeyPress(U']');
    EXPECT_EQ(Text(other), "[two\rth]");
    EXPECT_TRUE(other.Editor().document().Format(1).bold);
    EXPECT_EQ(other.Editor().document().Format(1).fontName, "Courier");
    // In "[two\rth]" position 1 is the bold "t" of "two" and position 5 the "t" after the
    // paragraph end, which must stay plain.
    EXPECT_FALSE(other.Editor().document().Format(5).bold);
    // The first undo takes back the "]", the second the whole paste as one step.
    EXPECT_TRUE(other.Undo());
    EXPECT_TRUE(other.Undo());
    EXPECT_EQ(Text(other), "[");
}

TEST_F(RtfBoxTest, CutAndPlainTextPaste) {
    box.Editor().SetRTF("{\\rtf1 {\\i abc}def}");
    Place(box, 1, 3);
    // Shift+Delete cuts where Delete alone would only delete; in the same way Shift+Insert pastes
    // and Ctrl+Insert copies.
    EXPECT_TRUE(box.KeyDown(vk::Delete, Shift));
    EXPECT_EQ(Text(box), "adef");
    auto& clipboard = platform::Current().clipboard();
    clipboard.Clear();
    // The carriage return and line feed must become one paragraph end, not two.
    clipboard.SetData(platform::ClipboardFormat::Text, "x\r\ny");
    Place(box, 0, 0);
    EXPECT_TRUE(box.KeyDown('V', Ctrl));
    EXPECT_EQ(Text(box), "x\ryadef");
    EXPECT_TRUE(box.Editor().document().Format(0).italic) << "plain text takes the typing format";
    Place(box, 0, 2);
    EXPECT_TRUE(box.KeyDown('X', Ctrl));
    EXPECT_EQ(clipboard.GetData(platform::ClipboardFormat::Text), "x\n");
    // After the cut nothing is selected; the copy key is still reported as handled.
    EXPECT_TRUE(box.KeyDown(vk::Insert, Ctrl));
}

TEST_F(RtfBoxTest, LockedBoxRefusesTheUserButNotTheProgram) {
    box.Editor().SetRTF("{\\rtf1 source}");
    box.SetLocked(true);
    Place(box, 0, 6);
    // Copying changes nothing in the text, so a locked box allows it.
    box.KeyDown('C', Ctrl);
    EXPECT_EQ(platform::Current().clipboard().GetData(platform::ClipboardFormat::Text), "source");
    Type(box, U"x");
    box.KeyDown(vk::Back, 0);
    box.KeyDown(vk::Delete, 0);
    box.KeyDown('X', Ctrl);
    box.KeyDown('V', Ctrl);
    EXPECT_EQ(Text(box), "source");
    EXPECT_TRUE(box.KeyDown(vk::Right, 0));
    // Right on the selection 0 to 6 collapses it to its end.
    EXPECT_EQ(Sel(box), (SelectionRange{6, 6})) << "moving the caret is not an edit";
    // The lock stops the user's keys only: calls through Editor still insert, here at the caret
    // behind "source".
    box.Editor().Selection().TypeText("!");
    box.Editor().InsertRTF("{\\rtf1 ?}");
    EXPECT_EQ(Text(box), "source!?");
}

TEST_F(RtfBoxTest, FormatPainterPaintsTheNextMouseSelection) {
    box.Editor().SetRTF("{\\rtf1 plain text here}");
    int done = 0;
    box.onPainterDone = [&] { ++done; };
    Place(box, 0, 0);
    // Nothing is selected, so bold and colour go to the typing format at the caret, and that is
    // what StartPainter picks up.
    box.Editor().SelFormat().SetBold(true);
    box.Editor().SelFormat().Colour().SetValue(0x0000FF);
    box.StartPainter();
    EXPECT_TRUE(box.Painting());
    // An empty selection leaves the painter waiting; without this, the click that starts a drag
    // could use it up.
    box.UserSelect(3, 3);
    EXPECT_EQ(done, 0) << "a click is no selection";
    box.UserSelect(6, 10);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(box.Painting());
    const Document& doc = box.Editor().document();
    EXPECT_FALSE(doc.Format(5).bold);
    for (std::size_t i = 6; i < 10; ++i) EXPECT_TRUE(doc.Format(i).bold && doc.Format(i).colour == 0x0000FF);
    EXPECT_FALSE(doc.Format(10).bold);
    // The painter works once: a later selection is neither painted nor reported.
    box.UserSelect(0, 5);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(doc.Format(0).bold);
}

TEST_F(RtfBoxTest, EventsReportChanges) {
    int selChanges = 0, redraws = 0;
    box.onSelChange = [&] { ++selChanges; };
    box.onChanged = [&] { ++redraws; };
    box.Editor().SetRTF("{\\rtf1 abc}");
    EXPECT_EQ(selChanges, 1);
    box.UserSelect(1, 2);
    box.KeyDown(vk::Right, 0);
    box.Editor().Selection().SetStart(0);
    // One change each from SetRTF, UserSelect, the Right key and SetStart.
    EXPECT_EQ(selChanges, 4);
    const uint64_t revision = box.Revision();
    box.Editor().Refresh();
    box.Editor().SetZoom(200);
    box.SetShowAll(true);
    box.SetBackColour(0x202020);
    EXPECT_EQ(selChanges, 4) << "redisplay changes no selection";
    // The four selection changes redraw as well, and Refresh, zoom, show-all and back colour add
    // one redraw each.
    EXPECT_EQ(redraws, 4 + 4);
    EXPECT_GT(box.Revision(), revision);
    EXPECT_TRUE(box.ShowAll());
    EXPECT_EQ(box.BackColour(), 0x202020u);
}

TEST_F(RtfBoxTest, FocusThroughTheHost) {
    std::vector<std::string> log;
    box.onGotFocus = [&] { log.push_back("got"); };
    box.onLostFocus = [&] { log.push_back("lost"); };
    box.SetFocus();
    EXPECT_TRUE(box.HasFocus()) << "without a host the box takes the focus itself";
    // The box already has the focus, so this notice must not raise the event again; the second
    // lost notice below is ignored in the same way.
    box.NotifyGotFocus();
    box.NotifyLostFocus();
    box.NotifyLostFocus();
    // Once a host is set, SetFocus only asks it. The box counts as focused when NotifyGotFocus
    // comes back, hence "asked" before the last "got".
    box.focusRequest = [&] { log.push_back("asked"); };
    box.SetFocus();
    EXPECT_FALSE(box.HasFocus()) << "with a host the focus moves when the host says so";
    box.NotifyGotFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"got", "lost", "asked", "got"}));
}

TEST_F(RtfBoxTest, TypingAtTheEndCarriesItsFormatToTheEndMark) {
    box.Editor().SelFormat().SetBold(true);
    Type(box, U"ab");
    // Moving away and back drops the format chosen for typing, so at the end of the text the box
    // has to read bold from the end mark, which took it from the typed letters.
    box.KeyDown(vk::Left, 0);
    box.KeyDown(vk::Right, 0);
    EXPECT_TRUE(box.Editor().SelFormat().Bold());
    Type(box, U"c");
    EXPECT_TRUE(box.Editor().document().Format(2).bold);
}

}  // namespace
}  // namespace rtfbox
