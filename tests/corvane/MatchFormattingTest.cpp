// How a match takes its formatting: a segment formatted as a whole against units of the same
// words (the formatting belongs to the paragraph), and the RTF of a match whose unit carries no
// formatting of its own.
#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include "corvane/MatchRtf.h"
#include "corvane/RtfSegments.h"
#include "corvane/SegmentMarkup.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"
#include "support/TestEnvironment.h"

using namespace corvane;
using corvanetest::Unit;

namespace {

// Formatting that covers the whole segment belongs to its paragraph: a title formatted as a
// whole is the same segment as the plain unit of its words, or one formatted otherwise as a
// whole. Formatting within the segment (some words bold, a superscript) is a difference.
struct WholeFormattingCase {
    const char* name;
    std::string storedRtf;  // plain text for a unit without formatting
    std::string queryRtf;
    int expected;
};

void PrintTo(const WholeFormattingCase& c, std::ostream* out) { *out << c.name; }

class WholeFormattingTest : public ::testing::TestWithParam<WholeFormattingCase> {
protected:
    testsupport::TempDir dir_;
};

TEST_P(WholeFormattingTest, ValueOfTheStoredUnit) {
    const WholeFormattingCase& c = GetParam();
    auto memory = Memory::Create(dir_.File("m.cvm"), "en", "de");
    UnitRecord unit = Unit("", "Ziel");
    unit.source = RecordOf(ReadRtfSegment(c.storedRtf).segment, c.storedRtf);
    memory->Add(unit);
    SearchSettings settings;
    settings.minimumScore = 1;
    const auto matches = memory->Search(ReadRtfSegment(c.queryRtf).segment, settings);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].score, c.expected);
}

#define RTF_HEAD "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}{\\colortbl;\\red192\\green0\\blue0;}"
INSTANTIATE_TEST_SUITE_P(
    Cases, WholeFormattingTest,
    ::testing::Values(
        WholeFormattingCase{"BoldAgainstPlain", "A table", RTF_HEAD "\\b A table\\par}", 100},
        WholeFormattingCase{"SizeAgainstPlain", "A table", RTF_HEAD "\\fs88 A table\\par}", 100},
        WholeFormattingCase{"ColourAgainstPlain", "A table", RTF_HEAD "\\cf1 A table\\par}", 100},
        WholeFormattingCase{"FontAgainstPlain", "A table", RTF_HEAD "\\f1 A table\\par}", 100},
        WholeFormattingCase{"AllAtOnceAgainstPlain", "A table", RTF_HEAD "\\f1\\fs88\\cf1\\b\\i\\ul A table\\par}", 100},
        WholeFormattingCase{"BoldAgainstItalic", RTF_HEAD "\\i A table}", RTF_HEAD "\\b A table}", 100},
        WholeFormattingCase{"BoldWordsPlainSpace", "A table", RTF_HEAD "{\\b A} {\\b table}}", 100},
        WholeFormattingCase{"OneWordBold", "A table", RTF_HEAD "A {\\b table}}", 99},
        WholeFormattingCase{"OneWordInAnotherSize", "A table", RTF_HEAD "\\fs88 A {\\fs40 table}}", 99},
        WholeFormattingCase{"Superscript", "Area in m2", RTF_HEAD "Area in m{\\super 2}}", 99},
        WholeFormattingCase{"SuperscriptAgainstSameInBold", RTF_HEAD "Area in m{\\super 2}}",
                            RTF_HEAD "\\b Area in m{\\super 2}}", 100},
        WholeFormattingCase{"BoldAndUnderlinedAgainstUnderlined", RTF_HEAD "\\ul A table}", RTF_HEAD "\\ul\\b A table}", 100},
        WholeFormattingCase{"SameInnerFormatting", RTF_HEAD "A {\\b table}}", RTF_HEAD "\\fs88 A {\\b table}}", 100},
        WholeFormattingCase{"OtherInnerFormatting", RTF_HEAD "{\\b A} table}", RTF_HEAD "A {\\b table}}", 99},
        // What the characters carry unseen: a link on one word is formatting within, a link on
        // the whole and a word marked in another language are not.
        WholeFormattingCase{"LinkOnOneWord", "A table", RTF_HEAD "A {{\\*\\pelorincarried link=x\\'3b}table}}", 99},
        WholeFormattingCase{"LinkOnTheWhole", "A table", RTF_HEAD "{\\*\\pelorincarried link=x\\'3b}A table}", 100},
        WholeFormattingCase{"OneWordInAnotherLanguage", "A table",
                            RTF_HEAD "{\\*\\pelorincarried lang=en-US\\'3b}A {{\\*\\pelorincarried lang=en-GB\\'3b}table}}", 100}),
    [](const auto& info) { return std::string(info.param.name); });
#undef RTF_HEAD

// A segment as the editing window sends it: a 44-point bold title in a red Georgia, with a
// font table whose first font is not the title's.
const std::string kTitleRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Georgia;}}{\\colortbl;\\red0\\green0\\blue0;\\red192\\green0\\blue0;}"
    "{\\f0\\cf1\\fs20  }\\f1\\cf2\\fs88\\b Solar Power for Every Roof}";

Match PlainMatch(const std::string& sourceMarkup, const std::string& targetMarkup) {
    Match match;
    match.score = 100;
    match.unit.source = RecordOf(ParseSegmentMarkup(sourceMarkup));
    match.unit.target = RecordOf(ParseSegmentMarkup(targetMarkup));
    return match;
}

// The window splices the segment's own header into the match: what the target box then holds.
rtfbox::Document AsTheWindowTakesIt(const std::string& matchRtf, const std::string& segmentRtf) {
    std::string rtf = matchRtf;
    const std::string anchor = "{\\rtf1\\ansi";
    EXPECT_EQ(rtf.rfind(anchor, 0), 0u);
    rtf.insert(anchor.size(), rtfbox::RtfHeaderOf(rtfbox::ReadRtf(segmentRtf)));
    return rtfbox::ReadRtf(rtf);
}

TEST(MatchRtfTest, APlainUnitTakesTheFormatOfTheSegmentsDominantRun) {
    const rtfbox::Document segment = rtfbox::ReadRtf(kTitleRtf);
    const Match match = PlainMatch("Solar Power for Every Roof", "Solarstrom f\u00fcr jedes Dach");
    const rtfbox::Document target = AsTheWindowTakesIt(MatchRtf(match, segment), kTitleRtf);
    ASSERT_EQ(target.Text(), "Solarstrom f\u00fcr jedes Dach");
    for (std::size_t i = 0; i < target.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(target.Format(i).size, 44.0f);
        EXPECT_TRUE(target.Format(i).bold);
        EXPECT_EQ(target.Format(i).fontName, "Georgia");
        EXPECT_EQ(target.Format(i).colour, 0x0000C0u);
    }
    EXPECT_EQ(target.EndFormat(), target.Format(0));
}

// The segment's formatted runs go to the unit's paired codes, in order; the rest takes the
// dominant format.
TEST(MatchRtfTest, PairedCodesTakeTheSegmentsFormattedRunsInOrder) {
    const std::string segmentRtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 Click {\\b here} or {\\i there} now}";
    const rtfbox::Document segment = rtfbox::ReadRtf(segmentRtf);
    const Match match = PlainMatch(
        "Click <bpt i=\"1\">&lt;b&gt;</bpt>here<ept i=\"1\">&lt;/b&gt;</ept> or <bpt i=\"2\">&lt;i&gt;</bpt>there<ept i=\"2\">&lt;/i&gt;</ept> now",
        "Klicken Sie <bpt i=\"2\">&lt;i&gt;</bpt>dort<ept i=\"2\">&lt;/i&gt;</ept> oder <bpt i=\"1\">&lt;b&gt;</bpt>hier<ept i=\"1\">&lt;/b&gt;</ept>");
    const rtfbox::Document target = AsTheWindowTakesIt(MatchRtf(match, segment), segmentRtf);
    ASSERT_EQ(target.Text(), "Klicken Sie dort oder hier");
    std::string shape;
    for (std::size_t i = 0; i < target.size(); ++i) {
        EXPECT_EQ(target.Format(i).size, 14.0f);
        shape += target.Format(i).bold ? 'b' : target.Format(i).italic ? 'i' : '-';
    }
    EXPECT_EQ(shape, "------------iiii------bbbb");

    // Highlights pair by their order.
    const std::string boldRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 Click {\\b here} now}";
    const Match highlighted = PlainMatch("Click <hi>here</hi> now", "Klicken Sie <hi>hier</hi> jetzt");
    const rtfbox::Document hi = AsTheWindowTakesIt(MatchRtf(highlighted, rtfbox::ReadRtf(boldRtf)), boldRtf);
    ASSERT_EQ(hi.Text(), "Klicken Sie hier jetzt");
    shape.clear();
    for (std::size_t i = 0; i < hi.size(); ++i) shape += hi.Format(i).bold ? 'b' : '-';
    EXPECT_EQ(shape, "------------bbbb------");
}

// Codes that do not pair up with the segment's runs leave the whole text in the dominant format.
TEST(MatchRtfTest, CodesThatDoNotPairUpTakeTheDominantFormat) {
    const std::string segmentRtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 Click {\\b here} or {\\i there} now}";
    const Match match = PlainMatch("Click <bpt i=\"1\">&lt;b&gt;</bpt>here<ept i=\"1\">&lt;/b&gt;</ept> or there now",
                                   "Klicken Sie <bpt i=\"1\">&lt;b&gt;</bpt>hier<ept i=\"1\">&lt;/b&gt;</ept> oder dort");
    const rtfbox::Document target = AsTheWindowTakesIt(MatchRtf(match, rtfbox::ReadRtf(segmentRtf)), segmentRtf);
    for (std::size_t i = 0; i < target.size(); ++i) {
        EXPECT_FALSE(target.Format(i).bold);
        EXPECT_EQ(target.Format(i).size, 14.0f);
    }
}

TEST(MatchRtfTest, AUnitFormattedWithinItselfKeepsItsFormatting) {
    const std::string stored = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0\\fs20 Solar{\\b strom}}";
    Match match = PlainMatch("Solar Power", "Solarstrom");
    match.unit.target = RecordOf(ReadRtfSegment(stored).segment, stored);
    EXPECT_TRUE(CarriesOwnFormatting(match.unit.target));
    EXPECT_EQ(MatchRtf(match, rtfbox::ReadRtf(kTitleRtf)), stored);
}

// What the box's owner keeps with the characters and the box cannot show (a link on some words)
// is formatting within the unit too when it differs inside it: the unit keeps it, so the linked
// words' translation stays linked. Carried alike over the whole unit it is the paragraph's.
TEST(MatchRtfTest, AUnitWhoseCarriedTextDiffersWithinItselfKeepsItsFormatting) {
    const std::string head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs36";
    const std::string linked = head + "{\\*\\pelorincarried runs=1\\'3b}Lesen Sie die {\\*\\pelorincarried "
                               "runs=1\\'3blink=https://example.com\\'3b}Anleitung{\\*\\pelorincarried runs=1\\'3b}.}";
    Match match = PlainMatch("Read the guide.", "Lesen Sie die Anleitung.");
    match.unit.target = RecordOf(ReadRtfSegment(linked).segment, linked);
    EXPECT_TRUE(CarriesOwnFormatting(match.unit.target));
    EXPECT_EQ(MatchRtf(match, rtfbox::ReadRtf(kTitleRtf)), linked);

    const std::string whole = head + "{\\*\\pelorincarried runs=1\\'3blink=https://example.com\\'3b}Lesen Sie die Anleitung.}";
    match.unit.target = RecordOf(ReadRtfSegment(whole).segment, whole);
    EXPECT_FALSE(CarriesOwnFormatting(match.unit.target));
}

// Formatting as a whole is the paragraph's that the unit was stored from, and text stored
// without codes (not RTF) has none: both take the segment's.
TEST(MatchRtfTest, AUnitFormattedOnlyAsAWholeTakesTheSegmentsFormat) {
    for (const std::string& stored : {std::string("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0\\fs20\\i Solarstrom}"),
                                     std::string("Solarstrom")}) {
        SCOPED_TRACE(stored);
        Match match = PlainMatch("Solar Power", "Solarstrom");
        match.unit.target = RecordOf(ReadRtfSegment(stored).segment, stored);
        EXPECT_FALSE(CarriesOwnFormatting(match.unit.target));
        const rtfbox::Document target = AsTheWindowTakesIt(MatchRtf(match, rtfbox::ReadRtf(kTitleRtf)), kTitleRtf);
        EXPECT_EQ(target.Text(), "Solarstrom");
        EXPECT_TRUE(target.Format(0).bold);
        EXPECT_FALSE(target.Format(0).italic);
        EXPECT_EQ(target.Format(0).size, 44.0f);
    }
}

// The segment's numbers go into the match; in a unit without formatting each takes the format
// it has in the segment, in one with formatting that of the number it replaces.
TEST(MatchRtfTest, TheSegmentsNumbersGoInWithTheirFormat) {
    const std::string segmentRtf =
        "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs28 Customer satisfaction is at {\\b 4.6} out of 5.}";
    const rtfbox::Document segment = rtfbox::ReadRtf(segmentRtf);
    const std::string source = "Customer satisfaction is at 4.5 out of 5.";
    const std::string translation = "Die Kundenzufriedenheit liegt bei 4,5 von 5.";
    Match match = PlainMatch(source, translation);
    match.score = 99;
    match.numbers = TransferNumbers(segment.Text(), source, translation, "en-US", "de-DE");
    ASSERT_TRUE(match.numbers.Replaced());
    const rtfbox::Document plain = AsTheWindowTakesIt(MatchRtf(match, segment), segmentRtf);
    ASSERT_EQ(plain.Text(), "Die Kundenzufriedenheit liegt bei 4,6 von 5.");
    std::string shape;
    for (std::size_t i = 0; i < plain.size(); ++i) shape += plain.Format(i).bold ? 'b' : '-';
    EXPECT_EQ(shape, std::string(34, '-') + "bbb" + std::string(7, '-'));

    const std::string stored = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Times;}}\\f0\\fs20{\\i Die} Kundenzufriedenheit liegt bei "
                               "{\\ul 4,5} von 5.}";
    match.unit.target = RecordOf(ReadRtfSegment(stored).segment, stored);
    const rtfbox::Document own = rtfbox::ReadRtf(MatchRtf(match, segment));
    ASSERT_EQ(own.Text(), "Die Kundenzufriedenheit liegt bei 4,6 von 5.");
    EXPECT_TRUE(own.Format(34).underline);
    EXPECT_FALSE(own.Format(34).bold);
    EXPECT_TRUE(own.Format(0).italic);
}

}  // namespace
