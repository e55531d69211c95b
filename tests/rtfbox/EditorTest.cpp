// The editor's program vocabulary as the window, the editing object and the memory bridge use
// it: RTF in and out, zoom, characters, selection, SelFormat, AddFormat and FormatIndex.
#include <gtest/gtest.h>

#include <string>

#include "automation/Error.h"
#include "rtfbox/Editor.h"
#include "rtfbox/RtfReader.h"

namespace rtfbox {
namespace {

// Gives the number of the automation error the call throws, or 0 when it throws nothing. An
// exception of another type is not caught here and fails the test.
int ErrorNumberOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const automation::Error& error) {
        return error.number();
    }
    return 0;
}

// Item counts from 1 and Count includes the end mark, so the result ends with the mark's "\r".
std::string AllItemText(Editor& editor) {
    std::string text;
    for (int32_t i = 1; i <= editor.Characters().Count(); ++i) text += editor.Characters().Item(i).Text();
    return text;
}

// The text is "One bold", a paragraph end, "two", a line break and "three": 8 + 1 + 3 + 1 + 5 = 18
// characters, or 19 items with the end mark. The blank after a control word such as \b only ends
// that word and is not text.
constexpr const char* kSample = "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\f0\\fs24 One {\\b bold}\\par two\\line \\f1 three}";

TEST(Editor, EmptyBoxHoldsTheEndMark) {
    Editor editor;
    EXPECT_EQ(editor.Characters().Count(), 1);
    EXPECT_EQ(editor.Characters().Item(1).Text(), "\r");
    // With a single item, 1 is the sole valid index; the numbers on both sides of it raise error
    // 9.
    EXPECT_EQ(ErrorNumberOf([&] { editor.Characters().Item(0); }), 9);
    EXPECT_EQ(ErrorNumberOf([&] { editor.Characters().Item(2); }), 9);
    EXPECT_EQ(editor.Selection().Start(), 0);
    EXPECT_EQ(editor.Selection().Length(), 0);
}

TEST(Editor, ItemsAndSelectionTextPairOneToOne) {
    Editor editor;
    editor.SetRTF(kSample);
    editor.Selection().SelectAll();
    const std::string selected = editor.Selection().Text();
    EXPECT_EQ(selected, "One bold\rtwo\vthree");
    EXPECT_EQ(editor.Characters().Count(), 19);
    EXPECT_EQ(AllItemText(editor), selected + "\r") << "the end mark reads as a paragraph end";
    // Item 5 is the "b" of "bold", after the four characters of "One " with its blank. Item 15 is
    // the "h" of "three", past the \line that is item 13.
    EXPECT_TRUE(editor.Characters().Item(5).Format().Bold());
    EXPECT_EQ(editor.Characters().Item(15).Format().Font().Name(), "Courier");
}

TEST(Editor, RtfCopiedBetweenBoxesKeepsTextAndAttributes) {
    Editor source, target;
    source.SetRTF(kSample);
    // Positions 4 to 8 cover "bold". Setting Start first also pulls End from 0 to 4, and SetEnd
    // then stretches the selection to 8.
    source.Selection().SetStart(4);
    source.Selection().SetEnd(8);
    source.SelFormat().SetOffset(-25.5f);
    source.SelFormat().Colour().SetValue(0x3366CC);
    source.SelFormat().SetExtraB(true);
    target.SetRTF(source.RTF());
    EXPECT_TRUE(target.document().SameContent(source.document()));
}

TEST(Editor, ZoomRangeAndViewState) {
    Editor editor;
    EXPECT_EQ(editor.Zoom(), 100);
    // The three values lie just below, just above and far below the range; the two calls after
    // this loop show that its ends, 10 and 400, are themselves accepted.
    for (int32_t bad : {9, 401, -5}) EXPECT_EQ(ErrorNumberOf([&] { editor.SetZoom(bad); }), 380) << bad;
    editor.SetZoom(10);
    editor.SetZoom(400);
    EXPECT_EQ(editor.Zoom(), 400);
    EXPECT_NE(editor.RTF().find("\\viewscale400"), std::string::npos);
    // In exchange mode the RTF leaves out the zoom, so a box that receives it keeps its own.
    editor.SetExchangeMode(true);
    EXPECT_EQ(editor.RTF().find("\\viewscale"), std::string::npos);
    editor.SetExchangeMode(false);
    editor.SetRTF("{\\rtf1\\viewscale150 x}");
    EXPECT_EQ(editor.Zoom(), 150) << "RTF that carries a zoom sets it";
    // SetZoom raises an error for a bad value, but a bad value within RTF is ignored and the rest
    // of the text is still read.
    editor.SetRTF("{\\rtf1\\viewscale5 x}");
    EXPECT_EQ(editor.Zoom(), 150) << "a zoom out of range is not taken";
    editor.SetRTF("{\\rtf1 x}");
    EXPECT_EQ(editor.Zoom(), 150);
    editor.View().Reset();
    EXPECT_EQ(editor.View().FirstVisibleLine(), 0);
}

TEST(Editor, SelectionEndsFollowEachOther) {
    Editor editor;
    editor.SetRTF("{\\rtf1 0123456789}");
    auto selection = editor.Selection();
    // The order matters: from a caret at 0, End 8 and then Start 3 gives 3 to 8.
    selection.SetEnd(8);
    selection.SetStart(3);
    EXPECT_EQ(selection.Start(), 3);
    EXPECT_EQ(selection.End(), 8) << "setting Start keeps End";
    EXPECT_EQ(selection.Text(), "34567");
    selection.SetStart(9);
    EXPECT_EQ(selection.End(), 9) << "a Start past End moves End";
    selection.SetEnd(2);
    EXPECT_EQ(selection.Start(), 2) << "an End before Start moves Start";
    // Out-of-range positions are clamped and raise no error: -4 becomes 0, and 99 becomes 10, the
    // length of the text.
    selection.SetStart(-4);
    selection.SetEnd(99);
    EXPECT_EQ(selection.Start(), 0);
    EXPECT_EQ(selection.End(), 10);
    // With true as the second argument the position is counted from the end, so 0 puts the caret
    // at 10 and drops the selection.
    selection.MoveTo(0, true);
    EXPECT_EQ(selection.Start(), 10);
    EXPECT_EQ(selection.Length(), 0);
}

TEST(Editor, SelFormatReadsTheSelectionStartOrTheCaret) {
    Editor editor;
    editor.SetRTF("{\\rtf1 a{\\b b}{\\i c}\\ul }");
    editor.Selection().SetEnd(1);
    editor.Selection().SetStart(1);
    EXPECT_TRUE(editor.SelFormat().Bold()) << "the item at the caret";
    // The selection now covers the bold b and the italic c, and the answer comes from b, its first
    // character.
    editor.Selection().SetEnd(3);
    EXPECT_TRUE(editor.SelFormat().Bold()) << "the format at the selection start";
    editor.Selection().MoveTo(0, true);
    EXPECT_TRUE(editor.SelFormat().Underline()) << "the end mark at the end";
}

TEST(Editor, SettingSelFormatFormatsTheSelectionOnly) {
    Editor editor;
    editor.SetRTF("{\\rtf1 abcd}");
    // Positions 1 to 3 select "bc", so a, d and the end mark must keep their old format.
    editor.Selection().SetEnd(3);
    editor.Selection().SetStart(1);
    editor.SelFormat().SetBold(true);
    editor.SelFormat().Font().SetName("Verdana");
    const Document& doc = editor.document();
    EXPECT_FALSE(doc.Format(0).bold);
    EXPECT_TRUE(doc.Format(1).bold && doc.Format(2).bold);
    EXPECT_EQ(doc.Format(2).fontName, "Verdana");
    EXPECT_FALSE(doc.Format(3).bold);
    EXPECT_FALSE(doc.EndFormat().bold);
}

TEST(Editor, TypingFormatAppliesUntilTheCaretMoves) {
    Editor editor;
    editor.SetRTF("{\\rtf1 ab}");
    // Setting Start past End moves both, leaving a caret between a and b.
    editor.Selection().SetStart(1);
    // With nothing selected the format is kept for the next typing. TypeText gives it to X and Y
    // and leaves the caret after them, at 3.
    editor.SelFormat().SetItalic(true);
    EXPECT_TRUE(editor.SelFormat().Italic());
    EXPECT_FALSE(editor.document().Format(1).italic) << "nothing selected: nothing formatted";
    editor.Selection().TypeText("XY");
    EXPECT_EQ(editor.document().Text(), "aXYb");
    EXPECT_TRUE(editor.document().Format(1).italic && editor.document().Format(2).italic);
    EXPECT_EQ(editor.Selection().Start(), 3);
    EXPECT_TRUE(editor.SelFormat().Italic()) << "typing goes on in the typed format";
    // Moving the caret drops the pending format, so SelFormat reads the plain a again.
    editor.Selection().SetStart(0);
    editor.Selection().SetEnd(0);
    EXPECT_FALSE(editor.SelFormat().Italic());
}

// How the memory bridge types a term over the previous one.
TEST(Editor, TermTypedThenSelectedThenReplaced) {
    Editor editor;
    editor.SetRTF("{\\rtf1 0123456789 tail}");
    editor.Selection().SetStart(10);
    editor.Selection().SetEnd(10);
    editor.Selection().TypeText("term");
    // After typing, the caret is at 14. Taking the term's length off Start gives 10, and End stays
    // at 14, so exactly the typed term is selected. The same step with "glossary" goes from 18
    // back to 10.
    editor.Selection().SetStart(editor.Selection().Start() - 4);
    EXPECT_EQ(editor.Selection().Text(), "term");
    editor.Selection().TypeText("glossary");
    editor.Selection().SetStart(editor.Selection().Start() - 8);
    EXPECT_EQ(editor.Selection().Text(), "glossary");
    EXPECT_EQ(editor.document().Text(), "0123456789glossary tail");
}

// How the memory bridge inserts a placeable over a selection and selects it.
TEST(Editor, InsertRtfReplacesTheSelectionAndLeavesTheCaretAfterIt) {
    Editor editor;
    editor.SetRTF("{\\rtf1 abcdefg}");
    editor.Selection().SetStart(2);
    editor.Selection().SetEnd(5);
    // Start is saved before the insertion because the caret ends up behind the new text: 2 plus
    // the 3 characters of "42%" is 5. Setting Start back to 2 keeps End at 5 and so selects the
    // placeable.
    const int32_t start = editor.Selection().Start();
    editor.InsertRTF("{\\rtf1 {\\b 42%}}");
    EXPECT_EQ(editor.document().Text(), "ab42%fg");
    EXPECT_EQ(editor.Selection().Start(), 5);
    editor.Selection().SetStart(start);
    EXPECT_EQ(editor.Selection().Text(), "42%");
    EXPECT_TRUE(editor.SelFormat().Bold());
}

TEST(Editor, InsertPlainTextTakesTheTypingFormat) {
    Editor editor;
    editor.SetRTF("{\\rtf1 {\\b ab}}");
    editor.Selection().SetStart(1);
    // The string does not begin as RTF, so it goes in as plain text and takes the bold of the text
    // around the caret.
    editor.InsertRTF("xy");
    EXPECT_EQ(editor.document().Text(), "axyb");
    EXPECT_TRUE(editor.document().Format(1).bold);
}

// Clearing a box and giving its end mark a format makes new typing start in that format.
TEST(Editor, EndMarkFormatGovernsTypingInAnEmptyBox) {
    Editor editor;
    editor.SetRTF("{\\rtf1\\b old}");
    editor.Clear();
    EXPECT_EQ(editor.Characters().Count(), 1);
    Format model;
    model.SetBold(true);
    model.SetSize(18.0f);
    model.Font().SetName("Arial");
    // AddFormat stores a format and returns the index by which items refer to it. Adding an equal
    // one again gives the same index.
    const int32_t index = editor.AddFormat(model);
    EXPECT_EQ(editor.AddFormat(model), index) << "an equal format has one index";
    // In a cleared box item 1 is the end mark, and text typed there takes over its format.
    editor.Characters().Item(1).SetFormatIndex(index);
    editor.Selection().TypeText("new");
    EXPECT_EQ(editor.document().Format(0), model.Value());
    // An index that AddFormat has not given out is refused with error 380.
    EXPECT_EQ(ErrorNumberOf([&] { editor.Characters().Item(1).SetFormatIndex(999); }), 380);
}

// After a match arrives, typing at the end continues in the format of the last character.
TEST(Editor, EndMarkTakesTheLastCharactersFormat) {
    Editor editor;
    editor.SetRTF("{\\rtf1 {\\i match}}");
    const int32_t count = editor.Characters().Count();
    // The italic group closes before the text ends, so the end mark is not italic by itself. Here
    // item 6, the mark, takes the format of item 5, the "h". The text must not be empty, as count
    // - 1 would then be 0, which is no valid item.
    editor.Characters().Item(count).SetFormatIndex(editor.Characters().Item(count - 1).FormatIndex());
    editor.Selection().MoveTo(0, true);
    EXPECT_TRUE(editor.SelFormat().Italic());
}

// A program that changes the format of the item at the caret (the end mark after typing at the
// end, as Restore Source does) changes the format the next typed characters take.
TEST(Editor, AChangeOfTheCaretItemsFormatReachesTheNextTypedCharacters) {
    // The change must have the same effect whether it is made through a format index or directly
    // on the item's format.
    for (const bool throughFormatIndex : {true, false}) {
        SCOPED_TRACE(throughFormatIndex);
        Editor editor;
        editor.SetRTF("{\\rtf1 ab}");
        editor.Selection().MoveTo(0, true);
        editor.Selection().TypeText("c");
        // Once "c" is typed there are three characters, so the end mark is item 4, and it is also
        // the item at the caret.
        const int32_t endMark = editor.Characters().Count();
        if (throughFormatIndex) {
            Format bold;
            bold.SetBold(true);
            editor.Characters().Item(endMark).SetFormatIndex(editor.AddFormat(bold));
        } else {
            editor.Characters().Item(endMark).Format().SetBold(true);
        }
        EXPECT_TRUE(editor.SelFormat().Bold());
        editor.Selection().TypeText("d");
        EXPECT_EQ(editor.document().Text(), "abcd");
        // The "c" typed before the change keeps its plain format; "d", typed after it, is the
        // first bold character.
        EXPECT_FALSE(editor.document().Format(2).bold);
        EXPECT_TRUE(editor.document().Format(3).bold);
        // An item away from the caret leaves the typing format alone.
        editor.Selection().TypeText("e");
        // Item 1 is the "a", far from the caret, so "f" at position 5 must still come out bold and
        // not italic.
        editor.Characters().Item(1).Format().SetItalic(true);
        editor.Selection().TypeText("f");
        EXPECT_TRUE(editor.document().Format(5).bold);
        EXPECT_FALSE(editor.document().Format(5).italic);
    }
}

TEST(Editor, ItemFormatsOneItem) {
    Editor editor;
    editor.SetRTF("{\\rtf1 abc}");
    editor.Characters().Item(2).Format().SetUnderline(true);
    // Item 4 is the end mark after three characters, so its change shows up in EndFormat and not
    // in a character's format.
    editor.Characters().Item(4).Format().Font().SetCharset(128);
    EXPECT_FALSE(editor.document().Format(0).underline);
    EXPECT_TRUE(editor.document().Format(1).underline);
    EXPECT_EQ(editor.document().EndFormat().charset, 128);
}

TEST(Editor, AttributeLimits) {
    Editor editor;
    editor.SetRTF("{\\rtf1 abc}");
    editor.Selection().SelectAll();
    auto f = editor.SelFormat();
    // Size must be above 0 and below 2000, the offset may not reach 100.5 in size upwards while
    // -100 is allowed, and a colour has to fit in 24 bits: 0x1000000 is one too many.
    EXPECT_EQ(ErrorNumberOf([&] { f.SetSize(0.0f); }), 380);
    EXPECT_EQ(ErrorNumberOf([&] { f.SetSize(2000.0f); }), 380);
    EXPECT_EQ(ErrorNumberOf([&] { f.SetOffset(100.5f); }), 380);
    EXPECT_EQ(ErrorNumberOf([&] { f.Colour().SetValue(0x1000000); }), 380);
    f.SetOffset(-100.0f);
    f.SetSize(10.5f);
    EXPECT_EQ(f.Offset(), -100.0f);
    EXPECT_EQ(f.Size(), 10.5f);
}

// Tagged text is typed one character at a time, each with its own character set.
TEST(Editor, CharacterByCharacterTypingWithCharsets) {
    Editor editor;
    editor.Clear();
    // The format object is taken once and used throughout the loop, so it has to stay tied to the
    // caret as typing moves it. Each round changes only the character set; name, size and bold
    // must carry over from the character before.
    auto f = editor.SelFormat();
    f.Font().SetName("MS Mincho");
    f.SetSize(18.0f);
    f.SetBold(true);
    const int16_t charsets[] = {128, 0, 128};
    const char* characters[] = {"\u3042", "A", "\u3044"};
    for (int i = 0; i < 3; ++i) {
        f.Font().SetCharset(charsets[i]);
        editor.Selection().TypeText(characters[i]);
    }
    for (int i = 0; i < 3; ++i) {
        // Each typed string makes one item, although the Japanese ones take three bytes in UTF-8.
        const auto item = editor.Characters().Item(i + 1).Format();
        EXPECT_EQ(item.Font().Charset(), charsets[i]);
        EXPECT_EQ(item.Font().Name(), "MS Mincho");
        EXPECT_EQ(item.Size(), 18.0f);
        EXPECT_TRUE(item.Bold());
    }
    EXPECT_EQ(f.Font().Name(), "MS Mincho");
}

TEST(Editor, HeaderOfTheSourceSplicedIntoAMatch) {
    Editor source, target;
    source.SetRTF("{\\rtf1{\\fonttbl{\\f0\\fcharset0 Tahoma;}}\\f0 segment}");
    std::string match = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0 Treffer}";
    // The header goes in directly behind "{\rtf1\ansi", ahead of the match's own font table. The
    // match's text must then come out in the source's Tahoma and not in its own Times.
    match.insert(std::string("{\\rtf1\\ansi").size(), source.RTFHeader());
    target.SetRTF(match);
    EXPECT_EQ(target.document().Text(), "Treffer");
    EXPECT_EQ(target.document().Format(0).fontName, "Tahoma");
}

TEST(Editor, PlainTextIsNotRtf) {
    Editor editor;
    // Text that does not start as RTF is taken as it stands, with "\r\n" turned into a single
    // paragraph end.
    editor.SetRTF("just text\r\nsecond");
    EXPECT_EQ(editor.document().Text(), "just text\rsecond");
}

}  // namespace
}  // namespace rtfbox
