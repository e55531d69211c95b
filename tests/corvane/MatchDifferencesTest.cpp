// A match's word differences from the segment, and where a concordance phrase stands.
#include "corvane/MatchDifferences.h"

#include <gtest/gtest.h>

namespace corvane {
namespace {

// Checks how a match's source is compared word by word with the segment, and where a phrase stands
// in a text. Each table row sends its two texts through MatchDifferences and compares the result
// in printed form, while the single tests look at the pieces and ranges themselves. In print the
// match's words stand before => and the segment's after it.
struct DifferenceCase {
    const char* name;
    const char* segment;
    const char* matchSource;
    // [-old] is a word only the match has, [+old] one only the segment has. Kept words appear in
    // the match's spelling, so "open the FILE" against "Open the file" prints "Open the file".
    const char* expected;  // DifferencesAsText
};

void PrintTo(const DifferenceCase& c, std::ostream* out) { *out << c.name; }

class MatchDifferencesTest : public testing::TestWithParam<DifferenceCase> {};

TEST_P(MatchDifferencesTest, MarksEachWordThatDiffers) {
    const DifferenceCase& c = GetParam();
    EXPECT_EQ(DifferencesAsText(MatchDifferences(c.segment, c.matchSource)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MatchDifferencesTest,
    testing::Values(
        DifferenceCase{"Identical", "Open the file", "Open the file", "Open the file"},
        DifferenceCase{"CaseIsNoDifference", "open the FILE", "Open the file", "Open the file"},
        DifferenceCase{"WordChanged", "Save the report", "Save the file", "Save the [file=>report]"},
        DifferenceCase{"WordOnlyInTheMatch", "Save the file", "Save the old file", "Save the [-old] file"},
        DifferenceCase{"WordOnlyInTheSegment", "Save the old file", "Save the file", "Save the [+old] file"},
        DifferenceCase{"WordsAddedAtTheEnd", "Sales grew by 300 units", "Sales grew", "Sales grew [+by 300 units]"},
        DifferenceCase{"TwoNeighboursChanged", "Sales grew by 300 units", "Sales fell by 200 units",
                       "Sales [fell=>grew] by [200=>300] units"},
        DifferenceCase{"PunctuationCounts", "Ready?", "Ready!", "Ready[!=>?]"},
        DifferenceCase{"NothingInCommon", "Alpha beta", "Gamma delta", "[Gamma delta=>Alpha beta]"}),
    [](const testing::TestParamInfo<DifferenceCase>& info) { return std::string(info.param.name); });

TEST(MatchDifferences, PiecesTogetherGiveTheMatchSourceBack) {
    std::string joined;
    // Inserted pieces hold words that only the segment has, so they are left out. The double space
    // must survive.
    for (const DifferencePiece& piece : MatchDifferences("Die Umsätze stiegen", "Die Umsätze  fielen stark."))
        if (piece.kind != DifferenceKind::Inserted) joined += piece.text;
    EXPECT_EQ(joined, "Die Umsätze  fielen stark.");
}

TEST(MatchDifferences, ChangedPiecesCarryTheSegmentsWords) {
    const auto pieces = MatchDifferences("Sales grew", "Sales fell");
    // The space stays with the unchanged piece, giving "Sales " and then the changed word alone.
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[1].kind, DifferenceKind::Changed);
    EXPECT_EQ(pieces[1].text, "fell");
    EXPECT_EQ(pieces[1].replacement, "grew");
}

TEST(PhraseOccurrences, FindsThePhraseAsWholeWordsIgnoringCase) {
    // The end of a range is exclusive: the phrase has 16 characters, so 4 to 20 and 29 to 45.
    EXPECT_EQ(PhraseOccurrences("The quarterly report and the Quarterly Report", "quarterly report"),
              (std::vector<TextRange>{{4, 20}, {29, 45}}));
    EXPECT_TRUE(PhraseOccurrences("reporter", "report").empty());
    EXPECT_TRUE(PhraseOccurrences("anything", "").empty());
}

TEST(PhraseOccurrences, CountsCodePointsNotBytes) {
    // "Größe des " is 10 code points but 12 bytes in UTF-8, so counting bytes would give 12 to 18.
    EXPECT_EQ(PhraseOccurrences("Größe des Büros", "Büros"), (std::vector<TextRange>{{10, 15}}));
}

}  // namespace
}  // namespace corvane
