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
        ScoreCase{"OneWordMissing", "Save all open files .", "", "Save open files .", "", 80},
        // Long segments whose words differ in one place never reach the near-exact tier.
        ScoreCase{"FuzzyCeiling",
                  "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
                  "seventeen eighteen nineteen twenty twentyone twentytwo twentythree twentyfour twentyfive",
                  "",
                  "one two three four five six seven eight nine ten eleven twelve thirteen fourteen fifteen sixteen "
                  "seventeen eighteen nineteen twenty twentyone twentytwo twentythree twentyfour twentysix",
                  "", 94}),
    [](const auto& info) { return std::string(info.param.name); });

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
        {"x", "x y z w v u"},           {"one two three", "one two three"}};
    for (const auto& [a, b] : pairs) {
        SCOPED_TRACE(a + " / " + b);
        const auto ta = Tokenize(a), tb = Tokenize(b);
        std::vector<std::u32string> keys;
        auto idOf = [&](const std::u32string& k) {
            for (std::size_t i = 0; i < keys.size(); ++i)
                if (keys[i] == k) return static_cast<uint32_t>(i);
            keys.push_back(k);
            return static_cast<uint32_t>(keys.size() - 1);
        };
        std::vector<uint32_t> ia, ib;
        for (const auto& t : ta) ia.push_back(idOf(t.key));
        for (const auto& t : tb) ib.push_back(idOf(t.key));
        const double d = TokenDistance(ia.data(), ia.size(), ib.data(), ib.size(),
                                       [&](uint32_t x, uint32_t y) { return SubstitutionCost(keys[x], keys[y]); });
        std::vector<uint32_t> sa = ia, sb = ib;
        std::sort(sa.begin(), sa.end());
        std::sort(sb.begin(), sb.end());
        std::vector<uint32_t> common;
        std::set_intersection(sa.begin(), sa.end(), sb.begin(), sb.end(), std::back_inserter(common));
        EXPECT_GE(FuzzyUpperBound(ia.size(), ib.size(), common.size()), FuzzyScore(d, ia.size(), ib.size()));
    }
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
