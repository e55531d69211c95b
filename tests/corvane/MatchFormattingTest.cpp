// How a match takes its formatting: a segment formatted as a whole against units of the same
// words (the formatting belongs to the paragraph), and the RTF of a match whose unit carries no
// formatting of its own.
#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include "corvane/RtfSegments.h"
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
        WholeFormattingCase{"OtherInnerFormatting", RTF_HEAD "{\\b A} table}", RTF_HEAD "A {\\b table}}", 99}),
    [](const auto& info) { return std::string(info.param.name); });
#undef RTF_HEAD

}  // namespace
