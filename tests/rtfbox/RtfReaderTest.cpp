// The RTF reader on the RTF that exists: headers, tables of fonts and colours, Unicode and code
// pages, character formatting, specials, destinations and hostile input.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "rtfbox/RtfReader.h"

namespace rtfbox {
namespace {

// Feeds literal byte strings to ReadRtf and compares the decoded text, then, where a row asks for
// it, the format at chosen character positions. A row is a complete test: one parameterised body
// runs the rows of several tables, so a new case usually needs only a new row. Positions passed to
// Format count characters of the expected text from 0, which is why many inputs use single letters
// as their text. The view scale and the RTF signature check have no place in a row and get plain
// tests at the end.
struct ReadCase {
    const char* name;
    std::string rtf;
    std::string text;  // UTF-8, '\r' paragraph ends, '\v' line breaks
    std::function<void(const Document&)> check = {};
};

// A case prints as its name, not as the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) { *out << c.name; }

// Holds no state: a row carries its own input, and the fixture only gives the tables one shared
// test body. Its name is part of the test names, as in
// Headers/RtfReaderCase.ReadsTextAndFormats/MacCharset, so renaming it changes test filters.
class RtfReaderCase : public ::testing::TestWithParam<ReadCase> {};

// A text mismatch does not stop the test, so the check still runs. Read a text failure first: a
// missing or extra character shifts the positions that the check looks at.
TEST_P(RtfReaderCase, ReadsTextAndFormats) {
    const ReadCase& c = GetParam();
    const Document doc = ReadRtf(c.rtf);
    EXPECT_EQ(doc.Text(), c.text);
    // An empty std::function tests false, and calling it would throw std::bad_function_call, so
    // rows without a check are passed over here.
    if (c.check) c.check(doc);
}

const ReadCase kHeaders[] = {
    {"NotRtfIsPlainText", "Hello\r\nworld\n{\\b not rtf}", "Hello\rworld\r{\\b not rtf}"},
    {"PlainTextInWindows1252", "caf\xe9", "caf\u00e9"},
    {"PlainTextWithoutNul", std::string("a\0b", 3), "ab"},
    {"MinimalHeader", "{\\rtf1 abc}", "abc"},
    {"NoVersion", "{\\rtf\\ansi abc}", "abc"},
    {"LeadingBlanksAndByteOrderMark", "\xEF\xBB\xBF \r\n{\\rtf1 abc}", "abc"},
    {"NoTablesAtAll", "{\\rtf1\\ansi\\deff0 {\\b x}\\cf3\\f7 y}", "xy",
     [](const Document& d) {
         // Neither number has a definition to point to, so font 7 leaves the default name and
         // colour 3 gives 0. Position 1 is the y, outside the bold group.
         EXPECT_EQ(d.Format(1).fontName, CharFormat{}.fontName);
         EXPECT_EQ(d.Format(1).colour, 0u);
     }},
    {"CocoaTextSystem",
     "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639\n\\cocoatextscaling0\\cocoaplatform0{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n"
     "{\\colortbl;\\red255\\green255\\blue255;\\red0\\green0\\blue0;}\n{\\*\\expandedcolortbl;;\\cssrgb\\c0\\c0\\c0;}\n"
     "\\paperw11900\\paperh16840\\vieww11520\\viewh8400\\viewkind0\n\\pard\\pardirnatural\\partightenfactor0\n\n"
     "\\f0\\fs24 \\cf2 Caf\\'e9 \\uc0\\u8364 \\\nnext line}",
     "Caf\u00e9 \u20ac\rnext line",
     [](const Document& d) { EXPECT_EQ(d.Format(0).fontName, "Helvetica"); }},
    {"MacCharset", "{\\rtf1\\mac \\'8e}", "\u00e9"},
    {"PcCharset", "{\\rtf1\\pc \\'82}", "\u00e9"},
    {"PcaCharset", "{\\rtf1\\pca \\'d5}", "\u0131"},
    {"AnsiCodePage", "{\\rtf1\\ansi\\ansicpg1251 \\'c0\\'e1}", "\u0410\u0431"},
    {"BareLineEndsIgnored", "{\\rtf1 a\r\nb\nc}", "abc"},
    {"TextAfterRootIgnored", "{\\rtf1 abc}def", "abc"},
    {"RichEditStyle",
     "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1033{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}\r\n"
     "\\viewkind4\\uc1\\pard\\f0\\fs17 Hello \\b world\\b0\\par\r\n}\r\n\\0",
     "Hello world\r",
     [](const Document& d) {
         EXPECT_EQ(d.Format(0).fontName, "Tahoma");
         // \fs counts half-points, so 17 is 8.5 points. "Hello " fills positions 0 to 5, which
         // puts the bold w at 6.
         EXPECT_EQ(d.Format(0).size, 8.5f);
         EXPECT_TRUE(d.Format(6).bold);
     }},
};
// The lambda makes the row name the test's suffix in place of an index. GoogleTest accepts only
// letters, digits and underscores there and wants names unique within the table.
INSTANTIATE_TEST_SUITE_P(Headers, RtfReaderCase, ::testing::ValuesIn(kHeaders),
                         [](const auto& info) { return std::string(info.param.name); });

// A table entry is known by its number, and body text picks it with \f or \cf. Entries may sit in
// groups of their own or follow each other directly, ended by semicolons. In
// FontNameInItsOwnCharset the name's bytes are decoded by the entry's charset 128, where 82 6c is
// one full-width M; the x takes font 0 although neither \deff nor \f is written.
const ReadCase kTables[] = {
    {"FontTableWithCharsetPitchAltAndPanose",
     "{\\rtf1{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0{\\*\\panose 02020603050405020304}Times New Roman{\\*\\falt Times};}"
     "{\\f1\\fswiss\\fcharset204 Arial;}}\\f1 x}",
     "x",
     [](const Document& d) {
         EXPECT_EQ(d.Format(0).fontName, "Arial");
         EXPECT_EQ(d.Format(0).charset, 204);
     }},
    {"FontTableWithoutEntryGroups", "{\\rtf1{\\fonttbl\\f0\\fnil Courier;\\f1\\fnil Symbol;}\\f1 x}", "x",
     [](const Document& d) { EXPECT_EQ(d.Format(0).fontName, "Symbol"); }},
    {"FontNameInItsOwnCharset", "{\\rtf1{\\fonttbl{\\f0\\fcharset128 \\'82\\'6c\\'82\\'72 \\'96\\'be\\'92\\'a9;}}x}", "x",
     [](const Document& d) { EXPECT_EQ(d.Format(0).fontName, "\uff2d\uff33 \u660e\u671d"); }},
    {"DefaultFontApplies", "{\\rtf1\\deff1{\\fonttbl{\\f0 Courier;}{\\f1 Verdana;}}x\\plain y}", "xy",
     [](const Document& d) {
         // The first letter gets font 1 from \deff alone, and \plain goes back to that same font,
         // not to font 0.
         EXPECT_EQ(d.Format(0).fontName, "Verdana");
         EXPECT_EQ(d.Format(1).fontName, "Verdana");
     }},
    {"ColourTable", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;\\red0\\green128\\blue255;}a\\cf1 b\\cf2 c\\cf0 d}", "abcd",
     [](const Document& d) {
         // The colour table opens with a bare semicolon, which uses up entry 0 without a colour,
         // so the first written colour is entry 1. Colours are packed with red in the low byte: 0,
         // 128, 255 becomes 128 * 256 + 255 * 65536.
         EXPECT_EQ(d.Format(0).colour, 0u);
         EXPECT_EQ(d.Format(1).colour, 255u);
         EXPECT_EQ(d.Format(2).colour, 128u * 256 + 255u * 65536);
         EXPECT_EQ(d.Format(3).colour, 0u);
     }},
    // A header spliced in front of the RTF's own tables: the first definition of a number wins.
    {"SplicedHeaderFirstDefinitionWins",
     "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil\\fcharset0 Tahoma;}}{\\colortbl;\\red0\\green0\\blue255;}\\deff0"
     "{\\fonttbl{\\f0 Times;}{\\f1 Courier;}}{\\colortbl;\\red255\\green0\\blue0;\\red0\\green255\\blue0;}"
     "\\f0\\cf1 a\\f1\\cf2 b}",
     "ab",
     [](const Document& d) {
         // Font 0 and colour 1 are defined twice and keep Tahoma and blue from the first tables.
         // Font 1 and colour 2 exist only in the second tables and are still added, so the tables
         // merge by number and a later one is not dropped whole.
         EXPECT_EQ(d.Format(0).fontName, "Tahoma");
         EXPECT_EQ(d.Format(0).colour, 255u * 65536);
         EXPECT_EQ(d.Format(1).fontName, "Courier");
         EXPECT_EQ(d.Format(1).colour, 255u * 256);
     }},
};
INSTANTIATE_TEST_SUITE_P(Tables, RtfReaderCase, ::testing::ValuesIn(kTables),
                         [](const auto& info) { return std::string(info.param.name); });

const ReadCase kUnicode[] = {
    {"PositiveAndNegative", "{\\rtf1 \\u233?\\u-3? \\u8364?}", "\u00e9\ufffd \u20ac"},
    {"HexFallbackSkipped", "{\\rtf1 \\u233\\'e9x}", "\u00e9x"},
    {"NoFallbackUnderUc0", "{\\rtf1\\uc0 \\u233 x}", "\u00e9x"},
    {"TwoByteFallback", "{\\rtf1\\uc2 \\u12354\\'82\\'a0x}", "\u3042x"},
    {"UcScopedToItsGroup", "{\\rtf1 {\\uc2\\u233 ab}\\u233 cd}", "\u00e9\u00e9d"},
    {"FallbackStopsAtGroupEnd", "{\\rtf1\\uc3 {\\u233 a}b}", "\u00e9b"},
    {"SurrogatePair", "{\\rtf1 \\u-10179?\\u-8704?!}", "\U0001F600!"},
    {"SurrogatePairAcrossUcChange", "{\\rtf1\\uc1 \\u55357?\\uc0\\u56832 !}", "\U0001F600!"},
    {"LoneSurrogates", "{\\rtf1 \\u55357?x\\u56832?}", "\ufffdx\ufffd"},
    {"CodePointBeyondBmpWrittenDirectly", "{\\rtf1 \\u128512?}", "\U0001F600"},
};
INSTANTIATE_TEST_SUITE_P(Unicode, RtfReaderCase, ::testing::ValuesIn(kUnicode),
                         [](const auto& info) { return std::string(info.param.name); });

// Must stay above kCodePages: the rows join this string while they are being initialised, and
// objects in one source file are initialised in the order they are defined.
const std::string kJapaneseFonts = "{\\fonttbl{\\f0\\fcharset0 Arial;}{\\f1\\fcharset128 MS Mincho;}{\\f2\\fcharset136 MingLiU;}}";
// A font's \cpg outranks its charset, which outranks \ansicpg; charset 1 or none falls back to the
// document's code page. In double-byte fonts a raw trail byte may equal a backslash or brace and
// must not be parsed as markup. RawTrailBraceInSkippedGroup shows the cost even in skipped groups:
// after byte 83 the first brace is a trail byte and the next two close \title and \info. Taken as
// markup, the three would close the root too and the text after them would be lost.
const ReadCase kCodePages[] = {
    {"FontCharsetBeatsAnsiCodePage", "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fcharset204 Arial;}}\\f0 \\'c0}", "\u0410"},
    {"FontCodePageBeatsCharset", "{\\rtf1{\\fonttbl{\\f0\\fcharset0\\cpg1253 Arial;}}\\f0 \\'e1}", "\u03b1"},
    {"DefaultCharsetUsesAnsiCodePage", "{\\rtf1\\ansicpg1253{\\fonttbl{\\f0\\fcharset1 Arial;}}\\f0 \\'e1}", "\u03b1"},
    {"RawEightBitBytes", "{\\rtf1\\ansi\\ansicpg1251 \xc0\xe1}", "\u0410\u0431"},
    {"ShiftJisHexPair", "{\\rtf1" + kJapaneseFonts + "\\f1 \\'82\\'a0}", "\u3042"},
    {"ShiftJisRawTrailBackslash", "{\\rtf1" + kJapaneseFonts + "\\f1 \x83\\x}", "\u30bdx"},
    {"ShiftJisRawTrailBrace", "{\\rtf1" + kJapaneseFonts + "\\f1 \x83{x}", "\u30dcx"},
    {"ShiftJisHexLeadEscapedTrail", "{\\rtf1" + kJapaneseFonts + "\\f1 \\'83\\\\x}", "\u30bdx"},
    {"Big5RawTrailClosingBrace", "{\\rtf1" + kJapaneseFonts + "\\f2 \xa1}x}", "\ufe59x"},
    {"WrongDeclaredCharset", "{\\rtf1" + kJapaneseFonts + "\\f1 \\'ff\\'80\\'81}", "\ufffd\ufffd\ufffd"},
    {"RawTrailBraceInSkippedGroup", "{\\rtf1" + kJapaneseFonts + "\\f1 {\\info{\\title \x83}}}\\'82\\'a0}", "\u3042"},
    {"LeadByteWithoutTrail", "{\\rtf1" + kJapaneseFonts + "\\f1 \\'82\\par x}", "\ufffd\rx"},
    {"Utf8CodePage", "{\\rtf1\\ansicpg65001 caf\xc3\xa9 \xe2\x82\xac}", "caf\u00e9 \u20ac"},
    {"UnknownCodePageReadsWestern", "{\\rtf1\\ansicpg4242 \\'e9}", "\u00e9"},
    // A font that names no character set reads in the document's code page.
    {"MacFontWithoutCharset", "{\\rtf1\\mac\\deff1{\\fonttbl{\\f1\\fnil Times;}}\\f1 \\'d3x\\'d5}", "\u201dx\u2019"},
    {"AnsiCodePageFontWithoutCharset", "{\\rtf1\\ansi\\ansicpg1251{\\fonttbl{\\f0 Arial;}}\\f0 \\'c0}", "\u0410"},
};
INSTANTIATE_TEST_SUITE_P(CodePages, RtfReaderCase, ::testing::ValuesIn(kCodePages),
                         [](const auto& info) { return std::string(info.param.name); });

// Each letter of the text samples the state at its place, so a is position 0, b is 1 and so on.
// PlainResets compares the whole CharFormat, so a size, weight, colour or raise that outlived
// \plain would fail it, not just the font.
const ReadCase kFormatting[] = {
    {"Toggles", "{\\rtf1 a\\b b\\b0 c\\i d\\i0\\ul e\\ulnone f\\strike g\\strike0\\caps h\\caps0\\shad i\\shad0\\embo j}",
     "abcdefghij",
     [](const Document& d) {
         EXPECT_TRUE(d.Format(1).bold);
         EXPECT_FALSE(d.Format(2).bold);
         EXPECT_TRUE(d.Format(3).italic);
         EXPECT_TRUE(d.Format(4).underline);
         EXPECT_FALSE(d.Format(5).underline);
         // \strike is kept in extraA and \caps in extraB; \striked1 below sets extraA as well.
         EXPECT_TRUE(d.Format(6).extraA);
         EXPECT_TRUE(d.Format(7).extraB);
         EXPECT_TRUE(d.Format(8).shadow);
         EXPECT_TRUE(d.Format(9).emboss);
     }},
    {"UnderlineKinds", "{\\rtf1\\uldb a\\ul0 b\\ulw c\\ulnone\\ulwave d\\ulnone\\uld e\\ulnone\\ulc2 f}", "abcdef",
     [](const Document& d) {
         EXPECT_TRUE(d.Format(0).underline);
         EXPECT_FALSE(d.Format(1).underline);
         EXPECT_TRUE(d.Format(2).underline);
         EXPECT_TRUE(d.Format(3).underline);
         EXPECT_TRUE(d.Format(4).underline);
         EXPECT_FALSE(d.Format(5).underline) << "\\ulc is the underline colour, not underlining";
     }},
    {"EngraveAndDoubleStrike", "{\\rtf1\\impr a\\impr0\\striked1 b\\striked0 c}", "abc",
     [](const Document& d) {
         EXPECT_TRUE(d.Format(0).emboss);
         EXPECT_TRUE(d.Format(1).extraA);
         EXPECT_FALSE(d.Format(2).extraA);
     }},
    {"PlainResets", "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier;}}\\f1\\fs40\\b\\cf1\\up6 a\\plain b}", "ab",
     [](const Document& d) { EXPECT_EQ(d.Format(1), (CharFormat{.fontName = "Arial"})); }},
    {"HalfPointSizesAndLeadingZeros", "{\\rtf1\\fs21 a\\fs0024 b\\fs c}", "abc",
     [](const Document& d) {
         // 21 half-points are 10.5 points. The zeros of 0024 are only padding, so it reads as
         // decimal 24, or 12 points.
         EXPECT_EQ(d.Format(0).size, 10.5f);
         EXPECT_EQ(d.Format(1).size, 12.0f);
         EXPECT_EQ(d.Format(2).size, 12.0f);
     }},
    {"GroupsRestoreFormatting", "{\\rtf1 a{\\b b{\\i c}d}e}", "abcde",
     [](const Document& d) {
         EXPECT_FALSE(d.Format(0).bold);
         EXPECT_TRUE(d.Format(2).bold && d.Format(2).italic);
         EXPECT_TRUE(d.Format(3).bold && !d.Format(3).italic);
         EXPECT_FALSE(d.Format(4).bold);
     }},
    // \up and \dn are half-points; the box holds percent of the font size.
    {"RaiseAndLowerInPercent", "{\\rtf1\\fs20 \\up5 a\\dn10 b\\up0 c\\super d\\sub e\\nosupersub f\\dn g}", "abcdefg",
     [](const Document& d) {
         EXPECT_FLOAT_EQ(d.Format(0).offset, 25.0f);
         EXPECT_FLOAT_EQ(d.Format(1).offset, -50.0f);
         EXPECT_EQ(d.Format(2).offset, 0.0f);
         EXPECT_GT(d.Format(3).offset, 0.0f);
         EXPECT_LT(d.Format(4).offset, 0.0f);
         EXPECT_EQ(d.Format(5).offset, 0.0f);
         EXPECT_FLOAT_EQ(d.Format(6).offset, -30.0f);
     }},
    {"OffsetFollowsLaterSizeChange", "{\\rtf1\\up6\\fs24 a}", "a",
     [](const Document& d) { EXPECT_FLOAT_EQ(d.Format(0).offset, 25.0f); }},
    {"OffsetClampedToHundredPercent", "{\\rtf1\\fs2\\up100 a}", "a",
     [](const Document& d) { EXPECT_EQ(d.Format(0).offset, 100.0f); }},
    {"EndMarkTakesTheRootState", "{\\rtf1 {\\b a}\\i }", "a",
     [](const Document& d) {
         // The end format is taken where the root group closes, so the \i with no text after it
         // counts, while the bold ended with its own group.
         EXPECT_TRUE(d.EndFormat().italic);
         EXPECT_FALSE(d.EndFormat().bold);
     }},
};
INSTANTIATE_TEST_SUITE_P(Formatting, RtfReaderCase, ::testing::ValuesIn(kFormatting),
                         [](const auto& info) { return std::string(info.param.name); });

// \cell gives a tab between cells, but the last cell of a row gives only the row's '\r'. The
// \chftn inside the skipped footnote must not advance the count, or the second mark would read 3.
// The literals with \x7f are split before the c because C++ would otherwise take that letter as
// another hex digit.
const ReadCase kSpecials[] = {
    {"Breaks", "{\\rtf1 a\\par b\\line c\\tab d\\\n e}", "a\rb\vc\td\r e"},
    {"Symbols", "{\\rtf1 \\~\\-\\_\\emdash\\endash\\lquote\\rquote\\ldblquote\\rdblquote\\bullet}",
     "\u00a0\u00ad\u2011\u2014\u2013\u2018\u2019\u201c\u201d\u2022"},
    {"EscapedMarkup", "{\\rtf1 \\\\ \\{x\\}}", "\\ {x}"},
    {"RawTabAndControlCharacters", "{\\rtf1 a\tb\x01\x7f" "c}", "a\tb\x7f" "c"},
    {"TableCellsAndRows", "{\\rtf1 \\trowd a\\cell b\\cell\\row \\trowd c\\cell d\\cell\\row after}", "a\tb\rc\td\rafter"},
    {"NestedCells", "{\\rtf1 a\\nestcell b\\nestcell\\nestrow}", "a\tb\r"},
    {"FootnoteMarks", "{\\rtf1 one{\\super\\chftn}{\\*\\footnote \\chftn note} two\\chftn}", "one1 two2"},
};
INSTANTIATE_TEST_SUITE_P(Specials, RtfReaderCase, ::testing::ValuesIn(kSpecials),
                         [](const auto& info) { return std::string(info.param.name); });

const ReadCase kDestinations[] = {
    {"IgnorableUnknown", "{\\rtf1 a{\\*\\unknown b{c}}d}", "ad"},
    {"Skipped",
     "{\\rtf1{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}a{\\pict\\pngblip 89504e47}{\\object{\\*\\objdata 01}}"
     "{\\*\\shppict{\\pict x}}{\\nonshppict{\\pict y}}{\\*\\listtable{\\list}}{\\*\\themedata 00}{\\*\\datastore 00}b}",
     "ab"},
    {"BinaryDataSkipped", "{\\rtf1 a{\\pict\\bin3 }{}}c}", "ac"},
    {"BinaryLengthBoundsChecked", "{\\rtf1 a\\bin99999999 bc}", "a"},
    {"FieldResultKept", "{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x\"}{\\fldrslt link}} and {\\field{\\fldinst PAGE}{\\fldrslt 3}}}",
     "link and 3"},
    {"UnicodeBranchOfUpr", "{\\rtf1 {\\upr{\\'3f\\'3f}{\\*\\ud{\\u12354?\\u12356?}}}!}", "\u3042\u3044!"},
    {"DestinationWordAfterTextIsNotADestination", "{\\rtf1 {\\b a\\pict b}}", "ab"},
};
INSTANTIATE_TEST_SUITE_P(Destinations, RtfReaderCase, ::testing::ValuesIn(kDestinations),
                         [](const auto& info) { return std::string(info.param.name); });

const ReadCase kHostile[] = {
    {"UnbalancedClosing", "{\\rtf1 a}}}} b", "a"},
    {"Truncated", "{\\rtf1 {\\b a{\\i b", "ab",
     [](const Document& d) { EXPECT_TRUE(d.EndFormat().bold && d.EndFormat().italic); }},
    {"TruncatedInsideEscape", "{\\rtf1 a\\'4", "a"},
    {"TrailingBackslash", "{\\rtf1 a\\", "a"},
    {"LongControlWord", "{\\rtf1 a\\" + std::string(5000, 'b') + " c}", "ac"},
    {"HugeParameterSaturates", "{\\rtf1\\fs99999999999999999999 a\\uc99999999999 \\u233 b}", "a\u00e9",
     [](const Document& d) { EXPECT_EQ(d.Format(0).size, kMaxSizePoints); }},
    // Sizes beyond the box's limit are read as the limit, so the document can be edited.
    {"SizeAboveLimitClamped", "{\\rtf1\\fs4000 a{\\*\\pelorinsize 99999.5}b}", "ab",
     [](const Document& d) {
         // \fs4000 asks for 2000 points and is cut to the limit. The second size comes as decimal
         // text in a destination and meets the same limit.
         EXPECT_EQ(d.Format(0).size, kMaxSizePoints);
         EXPECT_EQ(d.Format(1).size, kMaxSizePoints);
     }},
    {"NulCharacterDropped", "{\\rtf1 a\\u0 ?b\\'00c}", "abc"},
    {"DeepNesting", "{\\rtf1 " + std::string(100000, '{') + "x" + std::string(100000, '}') + "y}", "xy"},
    {"DeepNestingUnclosed", "{\\rtf1 " + std::string(100000, '{') + "\\b x", "x"},
};
INSTANTIATE_TEST_SUITE_P(Hostile, RtfReaderCase, ::testing::ValuesIn(kHostile),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RtfReaderView, ReportsViewScale) {
    RtfViewState view;
    ReadRtf("{\\rtf1\\viewkind4\\viewscale150 x}", view);
    // ASSERT ends the test here if no scale was reported, because the next line dereferences the
    // value.
    ASSERT_TRUE(view.zoomPercent);
    EXPECT_EQ(*view.zoomPercent, 150);
    RtfViewState none;
    ReadRtf("{\\rtf1 x}", none);
    EXPECT_FALSE(none.zoomPercent);
}

// Only the opening counts: leading blanks are allowed and neither a version nor a closing brace is
// needed, but the control word is case-sensitive.
TEST(RtfReaderView, LooksLikeRtf) {
    EXPECT_TRUE(LooksLikeRtf("{\\rtf1 x}"));
    EXPECT_TRUE(LooksLikeRtf("\r\n {\\rtf"));
    EXPECT_FALSE(LooksLikeRtf("{\\RTF1 x}"));
    EXPECT_FALSE(LooksLikeRtf("rtf"));
    EXPECT_FALSE(LooksLikeRtf(""));
}

}  // namespace
}  // namespace rtfbox
