// The writer's dialect: what survives the translation memory's "\par" removal, how text is
// escaped, what exchange mode leaves out and how the header splices into other RTF.
#include <gtest/gtest.h>

#include <string>

#include "rtfbox/Editor.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace rtfbox {
namespace {

// The memory exchange's removal: every "\par", again from the start after each removal.
std::string RemovePar(std::string text) {
    // The search starts over because a removal can join its neighbours into a new match:
    // "\pa\parr" loses four characters at 3 and becomes "\par". Each pass shortens the text, so
    // the loop ends.
    for (auto at = text.find("\\par"); at != std::string::npos; at = text.find("\\par")) text.erase(at, 4);
    return text;
}

// Sample text that provokes the removal: a literal "\par", a second paragraph starting with "par",
// and braces and a backslash to escape. The paragraphs differ in format, so a test can tell which
// format survived once the break is gone.
Document TwoParagraphs() {
    Document doc;
    doc.Append("Back\\slash {braced} text\r", CharFormat{.bold = true});
    doc.Append("par \\par pard\tend", CharFormat{.italic = true, .fontName = "Parisine"});
    doc.SetEndFormat(CharFormat{.italic = true, .fontName = "Parisine"});
    return doc;
}

// Also rules out \pard and the like, since the character after "\par" has to be a line end.
TEST(RtfWriter, OnlyParBeginsWithPar) {
    const std::string rtf = WriteRtf(TwoParagraphs(), {.exchangeMode = true});
    for (auto at = rtf.find("\\par"); at != std::string::npos; at = rtf.find("\\par", at + 1)) {
        // ASSERT keeps the next line from looking past the end of the string.
        ASSERT_LT(at + 4, rtf.size());
        EXPECT_EQ(rtf[at + 4], '\n') << "every \\par is the word itself, ended by a line end";
    }
    // A backslash in the text has to go out as \'5c. The usual doubled form would turn the text
    // "\par" into "\\par", which still contains the sequence the removal looks for.
    EXPECT_EQ(rtf.find("Back\\slash"), std::string::npos);
    EXPECT_NE(rtf.find("Back\\'5cslash"), std::string::npos);
}

// Removal costs only the paragraph break, so "text" and "par" run together. The line end left
// behind each removed word is ignored by the reader.
TEST(RtfWriter, ParRemovalKeepsTextAndFormats) {
    const Document doc = TwoParagraphs();
    const Document stripped = ReadRtf(RemovePar(WriteRtf(doc, {.exchangeMode = true})));
    EXPECT_EQ(stripped.Text(), "Back\\slash {braced} textpar \\par pard\tend");
    EXPECT_TRUE(stripped.Format(0).bold);
    EXPECT_TRUE(stripped.Format(stripped.size() - 1).italic);
    EXPECT_EQ(stripped.Format(stripped.size() - 1).fontName, "Parisine");
}

TEST(RtfWriter, ExchangeModeWritesNoViewState) {
    const Document doc = TwoParagraphs();
    const std::string view = WriteRtf(doc, {.zoomPercent = 150});
    EXPECT_NE(view.find("\\viewkind4\\viewscale150"), std::string::npos);
    // The zoom is passed here as well, so it is the mode that suppresses it. Searching for "\view"
    // covers both view words at once.
    const std::string exchange = WriteRtf(doc, {.exchangeMode = true, .zoomPercent = 150});
    EXPECT_EQ(exchange.find("\\view"), std::string::npos);
    EXPECT_TRUE(ReadRtf(exchange).SameContent(ReadRtf(view)));
}

// A character found in Windows-1252 gets its byte as fallback, e9 or 80 here, and others get a
// question mark. U+1F600 is written as two surrogates in signed 16-bit form: 55357 - 65536 =
// -10179 and 56832 - 65536 = -8704.
TEST(RtfWriter, NonAsciiAsUnicodeWithFallback) {
    Document doc;
    doc.Append("\u00e9\u20ac\u3042\U0001F600", CharFormat{});
    const std::string rtf = WriteRtf(doc);
    EXPECT_NE(rtf.find("\\u233\\'e9"), std::string::npos);
    EXPECT_NE(rtf.find("\\u8364\\'80"), std::string::npos);
    EXPECT_NE(rtf.find("\\u12354?"), std::string::npos);
    EXPECT_NE(rtf.find("\\u-10179?\\u-8704?"), std::string::npos);
    // The loop variable is unsigned because plain char may be signed, and high bytes would then be
    // negative and pass.
    for (unsigned char c : rtf) EXPECT_LT(c, 0x80) << "the writer writes 7-bit RTF";
}

TEST(RtfWriter, ExactAttributesBeyondPlainRtf) {
    Document doc;
    doc.Append("a", CharFormat{.size = 10.3f, .offset = 33.3f});
    doc.Append("b", CharFormat{.size = 10.5f, .offset = -12.5f});
    doc.Append("c", CharFormat{.size = 7.25f});
    const Document back = ReadRtf(WriteRtf(doc));
    ASSERT_TRUE(back.SameContent(doc));
    // Compared exactly, not approximately: the written number must read back as the same float.
    EXPECT_EQ(back.Format(0).offset, 33.3f);
    EXPECT_EQ(back.Format(0).size, 10.3f);
    // Other readers still see a raise and a size in plain RTF.
    const std::string rtf = WriteRtf(doc);
    EXPECT_NE(rtf.find("\\up7"), std::string::npos);
    EXPECT_NE(rtf.find("\\fs21"), std::string::npos);
}

// The owner's carried text rides in our own ignorable destination: it reads back with markup
// characters intact, other readers skip it, \plain clears it, and typing inside carried text
// carries it on.
TEST(RtfWriter, CarriedTextReadsBackAndOtherReadersSkipIt) {
    Document doc;
    doc.Append("plain ", CharFormat{});
    CharFormat carried;
    carried.carried = "runs=1;link=a{b}\\c;";
    doc.Append("linked", carried);
    doc.Append(" end", CharFormat{});
    const std::string rtf = WriteRtf(doc);
    EXPECT_NE(rtf.find("{\\*\\pelorincarried "), std::string::npos);
    const Document back = ReadRtf(rtf);
    ASSERT_TRUE(back.SameContent(doc));
    EXPECT_EQ(back.Format(6).carried, carried.carried);
    EXPECT_EQ(back.Format(0).carried, "");
    EXPECT_EQ(back.Text(), "plain linked end");
    // The carried text applies to what follows its group, unlike formatting set inside a group,
    // and lasts until \plain.
    EXPECT_EQ(ReadRtf("{\\rtf1 {\\*\\pelorincarried x=1;}a\\plain b}").Format(1).carried, "");
    EXPECT_EQ(ReadRtf("{\\rtf1 {\\*\\pelorincarried x=1;}a\\plain b}").Format(0).carried, "x=1;");

    Editor editor;
    editor.SetRTF(rtf);
    // Position 8 lies inside "linked", which starts at 6. The typed X and Y land at 8 and 9, and
    // the Y is checked after another write and read.
    editor.Selection().MoveTo(8, false);
    editor.Selection().TypeText("XY");
    EXPECT_EQ(editor.document().Format(8).carried, carried.carried);
    EXPECT_EQ(ReadRtf(editor.RTF()).Format(9).carried, carried.carried);
}

TEST(RtfWriter, HeaderSplicesIntoOtherRtf) {
    Document source;
    source.Append("x", CharFormat{.fontName = "Tahoma", .colour = 0x0000FF});
    const std::string header = RtfHeaderOf(source);
    EXPECT_EQ(header.rfind("{\\fonttbl", 0), 0u);
    EXPECT_NE(header.find("{\\colortbl;"), std::string::npos);

    Document match;
    match.Append("matched", CharFormat{.fontName = "Times", .colour = 0x0000FF});
    std::string rtf = WriteRtf(match, {.exchangeMode = true});
    const std::string anchor = "{\\rtf1\\ansi";
    ASSERT_EQ(rtf.rfind(anchor, 0), 0u);
    // The header must go in ahead of the document's own tables, because the reader keeps the first
    // definition of a number. Times and Tahoma share a number here, so the spliced name replaces
    // the written one.
    rtf.insert(anchor.size(), header);
    const Document spliced = ReadRtf(rtf);
    EXPECT_EQ(spliced.Text(), "matched");
    EXPECT_EQ(spliced.Format(0).fontName, "Tahoma") << "the segment's own font table wins";
    EXPECT_EQ(spliced.Format(0).colour, 0x0000FFu);
}

// Text in the segment's second font and colour, numbered as the segment numbers them, keeps
// them when the segment's header is spliced in.
TEST(RtfWriter, NumberedLikeAnotherDocumentSurvivesItsHeader) {
    Document source;
    source.Append("x", CharFormat{.fontName = "Tahoma", .colour = 0x0000FF});
    source.Append("y", CharFormat{.bold = true, .fontName = "Georgia", .colour = 0x00FF00});
    Document match;
    match.Append("matched", CharFormat{.bold = true, .fontName = "Georgia", .colour = 0x00FF00});
    // With numberedLike, Georgia and its colour get the second numbers, as in source. Numbered on
    // its own, the match would use the first ones and come back as Tahoma, as Times does in the
    // test above.
    std::string rtf = WriteRtf(match, {.exchangeMode = true, .numberedLike = &source});
    rtf.insert(std::string("{\\rtf1\\ansi").size(), RtfHeaderOf(source));
    const Document spliced = ReadRtf(rtf);
    EXPECT_EQ(spliced.Text(), "matched");
    EXPECT_EQ(spliced.Format(0).fontName, "Georgia");
    EXPECT_EQ(spliced.Format(0).colour, 0x00FF00u);
    EXPECT_TRUE(spliced.Format(0).bold);
}

// A semicolon ends a font table entry and braces delimit groups, so in a name they must be
// escaped. The Japanese name, the empty name and the negative charset must also survive the round
// trip.
TEST(RtfWriter, FontNamesWithMarkupAndNonAscii) {
    Document doc;
    doc.Append("a", CharFormat{.fontName = "Odd;{Name}\\", .charset = 2});
    doc.Append("b", CharFormat{.fontName = "\uff2d\uff33 \u660e\u671d", .charset = 128});
    doc.Append("c", CharFormat{.fontName = "", .charset = -3});
    const Document back = ReadRtf(WriteRtf(doc));
    EXPECT_TRUE(back.SameContent(doc));
}

// Without text there is no run to carry the format, so the writer has to put out the end format by
// itself.
TEST(RtfWriter, EmptyDocumentKeepsEndFormat) {
    Document doc;
    doc.SetEndFormat(CharFormat{.bold = true, .size = 18.0f, .fontName = "Verdana", .colour = 0x00FF00});
    const Document back = ReadRtf(WriteRtf(doc));
    EXPECT_TRUE(back.empty());
    EXPECT_EQ(back.EndFormat(), doc.EndFormat());
}

}  // namespace
}  // namespace rtfbox
