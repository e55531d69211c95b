// Match values as the documented tiers give them, through a real memory: exact, near-exact
// differences (each kind its penalty) and fuzzy edit distance on tokens.
#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include <random>

#include "corvane/Scoring.h"
#include "corvane/Text.h"
#include "support/TestEnvironment.h"

using namespace corvane;
using corvanetest::Unit;

namespace {

struct ScoreCase {
    const char* name;
    std::string stored;
    std::string storedFormat;
    std::string query;
    std::string queryFormat;
    int expected;
};

void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class ScoringTest : public ::testing::TestWithParam<ScoreCase> {
protected:
    testsupport::TempDir dir_;
};

TEST_P(ScoringTest, ValueOfTheOnlyStoredUnit) {
    const ScoreCase& c = GetParam();
    auto memory = Memory::Create(dir_.File("m.cvm"), "en", "de");
    UnitRecord unit = Unit(c.stored, "Ziel");
    unit.source.format = c.storedFormat;
    memory->Add(unit);
    SearchSettings settings;
    settings.minimumScore = 1;
    const auto matches = memory->Search(Segment::FromText(c.query, c.queryFormat), settings);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].score, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tiers, ScoringTest,
    ::testing::Values(
        ScoreCase{"Identical", "Open the file.", "", "Open the file.", "", 100},
        ScoreCase{"IdenticalFormatting", "Open the file.", "4:b;10:;", "Open the file.", "4:b;10:;", 100},
        ScoreCase{"FormattingOnly", "Open the file.", "", "Open the file.", "4:b;10:;", 99},
        ScoreCase{"CaseOnly", "Open the file.", "", "open the FILE.", "", 99},
        ScoreCase{"NumberOnly", "Copy 3 files.", "", "Copy 12 files.", "", 99},
        ScoreCase{"PunctuationOnly", "Open the file.", "", "Open the file!", "", 99},
        ScoreCase{"WhitespaceOnly", "Open the file.", "", "Open  the file.", "", 99},
        ScoreCase{"CaseAndNumber", "Copy 3 Files.", "", "copy 4 files.", "", 98},
        ScoreCase{"FiveKinds", "Copy 3 Files.", "", "copy  4 files!", "4:b;9:;", 95},
        // One word of six replaced: D = 0.75 + 0.25 * 5/6 (five letters differ), 1 - D/6 -> 84.
        ScoreCase{"OneWordReplaced", "Open the file in the editor", "", "Open the file in the viewer", "", 84},
        // A near spelling costs less: "colour" for "color" is 0.75 + 0.25/6.
        ScoreCase{"NearSpelling", "Change the color of the text", "", "Change the colour of the text", "", 86},
        // One token of five deleted: 1 - 1/5.
        // One word of four deleted, the mark kept: 1 - 1/4.
        ScoreCase{"OneWordMissing", "Save all open files .", "", "Save open files .", "", 75},
        // A differing placeholder or punctuation mark costs a sixteenth of a word (Scoring.h's example).
        ScoreCase{"PlaceholdersChanged", "attribute %qs specified multiple times", "",
                  "attribute %<fallthrough%> specified multiple times", "", 77},
        // Long segments whose words differ in one place never reach the near-exact tier.
        ScoreCase{"FuzzyCeiling",
                  "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
                  "seventeen eighteen nineteen twenty twentyone twentytwo twentythree twentyfour twentyfive",
                  "",
                  "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
                  "seventeen eighteen nineteen twenty twentyone twentytwo twentythree twentyfour twentysix",
                  "", 94}),
    [](const auto& info) { return std::string(info.param.name); });

// A line break is one break whichever way it is written: LF from a TMX file, CR from RTF's \par,
// CR LF from Windows text, VT from RTF's \line, U+2028 from XML; RTF's closing paragraph mark
// adds nothing. A break where the other text has none, or two for one, still differs.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, ScoringTest,
    ::testing::Values(ScoreCase{"LfAgainstLf", "First line\nsecond line", "", "First line\nsecond line", "", 100},
                      ScoreCase{"LfAgainstCr", "First line\nsecond line", "", "First line\rsecond line", "", 100},
                      ScoreCase{"LfAgainstCrLf", "First line\nsecond line", "", "First line\r\nsecond line", "", 100},
                      ScoreCase{"CrAgainstVerticalTab", "First line\rsecond line", "", "First line\vsecond line", "", 100},
                      ScoreCase{"LfAgainstLineSeparator", "First line\nsecond line", "", "First line\u2028second line", "", 100},
                      ScoreCase{"ClosingParagraphMark", "First line\nsecond line", "", "First line\rsecond line\r", "", 100},
                      ScoreCase{"SameLinesSameFormatting", "First line\nsecond line", "6:b;16:;", "First line\rsecond line",
                                "6:b;16:;", 100},
                      ScoreCase{"BreakForASpace", "First line\nsecond line", "", "First line second line", "", 99},
                      ScoreCase{"TwoBreaksForOne", "First line\nsecond line", "", "First line\r\rsecond line", "", 99}),
    [](const auto& info) { return std::string(info.param.name); });

// The same text in another Unicode form: decomposed accents are the same text; what compatibility
// folding and full case folding make equal is a near-exact difference, priced as case.
INSTANTIATE_TEST_SUITE_P(
    Unicode, ScoringTest,
    ::testing::Values(
        ScoreCase{"DecomposedAccents", "Caf\u00e9 cr\u00e8me br\u00fbl\u00e9e", "", "Cafe\u0301 cre\u0300me bru\u0302le\u0301e", "", 100},
        ScoreCase{"SharpSAgainstSS", "Die Stra\u00dfe ist lang", "", "DIE STRASSE IST LANG", "", 99},
        ScoreCase{"FinalSigma", "\u03bf\u03b4\u03cc\u03c2 \u03c3\u03bf\u03c6\u03bf\u03c2", "", "\u039f\u0394\u038c\u03a3 \u03a3\u039f\u03a6\u039f\u03a3", "", 99},
        ScoreCase{"FullWidthLetters", "Open the file", "", "\uff2f\uff50\uff45\uff4e the file", "", 99},
        ScoreCase{"Ligature", "Open the office file", "", "Open the o\ufb03ce file", "", 99},
        ScoreCase{"FullWidthDigits", "Copy 12 files", "", "Copy \uff11\uff12 files", "", 99},
        ScoreCase{"CyrillicCase", "\u0424\u0430\u0439\u043b \u043e\u0442\u043a\u0440\u044b\u0442", "", "\u0444\u0430\u0439\u043b \u041e\u0422\u041a\u0420\u042b\u0422", "", 99}),
    [](const auto& info) { return std::string(info.param.name); });

// A signature stored before whole-segment formatting was left out reads by the same rule.
TEST(WholeFormattingStoredTest, OldSignatureOfAWholeBoldSource) {
    testsupport::TempDir dir;
    auto memory = Memory::Create(dir.File("m.cvm"), "en", "de");
    UnitRecord unit = Unit("A table", "Eine Tabelle");
    unit.source.format = "7:b;";
    memory->Add(unit);
    SearchSettings settings;
    const auto matches = memory->Search(Segment::FromText("A table"), settings);
    ASSERT_EQ(matches.size(), 1u);
    EXPECT_EQ(matches[0].score, 100);
}

TEST(ScoringPolicyTest, PenaltiesAreConfigurableAndHeldWithinNearExactRange) {
    Differences d;
    d.letterCase = true;
    ScoringPolicy policy;
    policy.letterCase = 3;
    EXPECT_EQ(NearExactScore(d, policy), 97);
    d.numbers = d.punctuation = d.whitespace = d.tags = d.formatting = true;
    EXPECT_EQ(NearExactScore(d, policy), kNearExactFloor);
    EXPECT_EQ(NearExactScore(Differences{}, policy), kExactScore);
}

TEST(ScoringBoundTest, UpperBoundNeverBelowActualValue) {
    // The index skips units by this bound, so it must hold for every pair it is given.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"a b c d", "e f g h"},         {"color colour", "colour color"}, {"the file", "the files were"},
        {"x", "x y z w v u"},           {"one two three", "one two three"}, {"%s: %s (%d)", "%s"},
        {"file: %s.", "file %s"},       {"Open the file.", "Open, the: file!"}, {"...", "a b"}};
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(a + " / " + b);
        const auto ta = Tokenize(a), tb = Tokenize(b);
        std::vector<std::u32string> wa, wb;
        std::size_t marksA = 0, marksB = 0;
        for (const auto& t : ta) IsMark(t.kind) ? void(++marksA) : wa.push_back(t.key);
        for (const auto& t : tb) IsMark(t.kind) ? void(++marksB) : wb.push_back(t.key);
        std::vector<std::u32string> sa = wa, sb = wb, common;
        std::sort(sa.begin(), sa.end());
        std::sort(sb.begin(), sb.end());
        std::set_intersection(sa.begin(), sa.end(), sb.begin(), sb.end(), std::back_inserter(common));
        EXPECT_GE(FuzzyUpperBound(wa.size(), wb.size(), common.size(), marksA, marksB), FuzzyValue(ta, tb));
    }
}

// The words carry the value and a differing mark costs a sixteenth of a word: a format string
// whose placeholders changed still matches, and shared marks earn nothing.
TEST(ScoringWeightTest, MarksWeighLessThanWords) {
    const auto value = [](const std::string& a, const std::string& b) { return FuzzyValue(Tokenize(a), Tokenize(b)); };
    // Words: one inserted of five; marks: %qs replaced by %< (0.75 + 0.25 * 2/3), %> inserted.
    EXPECT_EQ(value("attribute %qs specified multiple times", "attribute %<fallthrough%> specified multiple times"), 77);
    // The same words with every mark different: (0 + 3/16) / 3.
    EXPECT_EQ(value("Open the file.", "Open, the: file!"), 93);
    // Shared marks add nothing to differing words: one word of two replaced either way.
    EXPECT_EQ(value("Open %s: (%d).", "Close %s: (%d)."), value("Open", "Close"));
    // Segments of marks alone are compared on their marks: one of three replaced.
    EXPECT_EQ(value("%s: %s", "%s; %s"), 66);
    // Without marks the value is the words' alone: 1 - (0.75 + 0.25 * 4/5) / 4.
    EXPECT_EQ(value("Save the file now", "Save the file today"), 76);
    // A unit of marks alone against words shares nothing.
    EXPECT_EQ(value("...", "a b"), 0);
}

TEST(RankingTest, TiesBreakByRecency) {
    testsupport::TempDir dir;
    auto memory = Memory::Create(dir.File("m.cvm"), "en", "de");
    memory->Add(Unit("Close the window", "alt", "20200101T000000Z"));
    memory->Add(Unit("Close the window", "neu", "20240101T000000Z"));
    memory->Add(Unit("Close the window", "mittel", "20220101T000000Z"));
    const auto matches = memory->Search(Segment::FromText("Close the window"), SearchSettings{});
    ASSERT_EQ(matches.size(), 3u);
    EXPECT_EQ(matches[0].unit.target.text, "neu");
    EXPECT_EQ(matches[1].unit.target.text, "mittel");
    EXPECT_EQ(matches[2].unit.target.text, "alt");
}

TEST(RankingTest, MinimumAndMaximumApply) {
    testsupport::TempDir dir;
    auto memory = Memory::Create(dir.File("m.cvm"), "en", "de");
    corvanetest::AddAll(*memory, {Unit("Delete the selected file", "a"), Unit("Delete the selected files now", "b"),
                                  Unit("Rename the selected folder", "c"), Unit("Something else entirely", "d")});
    SearchSettings settings;
    settings.minimumScore = 60;
    auto matches = memory->Search(Segment::FromText("Delete the selected file"), settings);
    // "... files now" is worth 64, "Rename the selected folder" 55, the last shares nothing.
    ASSERT_EQ(matches.size(), 2u);
    EXPECT_EQ(matches[0].score, 100);
    EXPECT_EQ(matches[1].score, 64);
    settings.maxMatches = 1;
    EXPECT_EQ(memory->Search(Segment::FromText("Delete the selected file"), settings).size(), 1u);
}

}  // namespace

namespace {

// The bit-parallel edit distance (short words) and the table (long ones) against a plain table.
TEST(EditDistanceTest, AgreesWithThePlainTable) {
    std::mt19937 random(5);
    for (int round = 0; round < 500; ++round) {
        std::u32string a(random() % 90, U'a'), b(random() % 90, U'a');
        for (auto& c : a) c = U'a' + random() % 4 + (random() % 9 == 0 ? 0x400 : 0);
        for (auto& c : b) c = U'a' + random() % 4;
        std::vector<std::vector<std::size_t>> t(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
        for (std::size_t i = 0; i <= a.size(); ++i) t[i][0] = i;
        for (std::size_t j = 0; j <= b.size(); ++j) t[0][j] = j;
        for (std::size_t i = 1; i <= a.size(); ++i)
            for (std::size_t j = 1; j <= b.size(); ++j)
                t[i][j] = std::min({t[i - 1][j] + 1, t[i][j - 1] + 1, t[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
        EXPECT_EQ(corvane::EditDistance(a, b), t[a.size()][b.size()]);
    }
}

}  // namespace
