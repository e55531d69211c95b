// Near-exact matches among many sources of one loose key (a price list, a catalogue): the
// search reads only the best of them, and finds what comparing every one of them in full finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "CorvaneTestSupport.h"
#include "corvane/Dates.h"
#include "corvane/NearExactForm.h"
#include "corvane/Scoring.h"
#include "support/TestEnvironment.h"

using namespace corvane;
using corvanetest::Unit;

namespace {

// One source text of a family that shares a loose key, the variant picked by `n`.
using Variant = std::string (*)(unsigned n);

std::string NumbersOnly(unsigned n) { return "Item " + std::to_string(n % 97) + " costs " + std::to_string(n / 7) + " EUR."; }

std::string CaseOnly(unsigned n) {
    std::string word = "catalogue";
    for (std::size_t i = 0; i < word.size(); ++i)
        if (n >> i & 1) word[i] = static_cast<char>(word[i] - 'a' + 'A');
    return "See the " + word + " entry 7.";
}

std::string PunctuationOnly(unsigned n) {
    const char* marks[] = {".", "!", "?", ",", ";", ":"};
    return std::string("Stock level") + marks[n % 6] + " low" + marks[n / 6 % 6] + " order" + marks[n / 36 % 6];
}

// All three kinds, and whitespace and line ends that only a full comparison sees.
std::string Mixed(unsigned n) {
    std::string text = (n % 2 ? "Part " : "part ") + std::to_string(n % 13) + (n % 3 ? " fits" : "  fits");
    text += n % 5 ? " model " : "\nmodel ";
    return text + std::to_string(n % 11) + (n % 4 ? "." : "!");
}

struct FamilyCase {
    const char* name;
    Variant variant;
    unsigned queryVariant;
};

void PrintTo(const FamilyCase& c, std::ostream* out) { *out << c.name; }

class NearExactFamilyTest : public ::testing::TestWithParam<FamilyCase> {
protected:
    testsupport::TempDir dir_;
};

// What the search must find: every unit compared in full, ranked as a search ranks.
std::vector<std::pair<UnitId, int>> ByFullComparison(const std::vector<UnitRecord>& units, const Segment& query,
                                                     std::size_t limit) {
    const std::vector<Token> queryTokens = Tokenize(query.Text());
    struct Ranked {
        int score;
        uint64_t recency;
        UnitId id;
    };
    std::vector<Ranked> ranked;
    for (const UnitRecord& unit : units) {
        const Segment source = Segment::FromText(unit.source.text);
        const auto differences = CompareNearExact(query, queryTokens, source, Tokenize(source.Text()));
        if (differences) ranked.push_back({NearExactScore(*differences, ScoringPolicy{}), RecencyOf(unit), unit.id});
    }
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.score != b.score) return a.score > b.score;
        if (a.recency != b.recency) return a.recency > b.recency;
        return a.id > b.id;
    });
    std::vector<std::pair<UnitId, int>> best;
    for (std::size_t i = 0; i < ranked.size() && i < limit; ++i) best.emplace_back(ranked[i].id, ranked[i].score);
    return best;
}

TEST_P(NearExactFamilyTest, SearchFindsTheBestAFullComparisonFinds) {
    const FamilyCase& c = GetParam();
    auto memory = Memory::Create(dir_.File("m.cvm"), "en", "de");
    std::mt19937 random(7);
    std::vector<UnitRecord> units;
    for (unsigned n = 0; n < 300; ++n) {
        // Few distinct dates, so that recency ties and unit ids decide too.
        const std::string date = "202401" + std::to_string(10 + random() % 5) + "T000000Z";
        units.push_back(Unit(c.variant(n), "Ziel " + std::to_string(n), date));
    }
    corvanetest::AddAll(*memory, units);
    units.clear();
    memory->store().ForEachUnitText(MemoryStore::Side::Source, [&](UnitId id, std::string_view, uint64_t) {
        units.push_back(*memory->store().Unit(id));
    });
    ASSERT_EQ(units.size(), 300u);
    // Some units changed later: their first places in the index are left behind.
    for (std::size_t i = 0; i < units.size(); i += 23) {
        units[i].changedAt = "20240120T000000Z";
        units[i].target.text += " (neu)";
        memory->Update(units[i]);
    }
    const Segment query = Segment::FromText(c.variant(c.queryVariant));
    for (std::size_t limit : {1u, 3u, 10u, 50u}) {
        SCOPED_TRACE(limit);
        SearchSettings settings;
        settings.maxMatches = limit;
        std::vector<std::pair<UnitId, int>> found;
        for (const Match& match : memory->Search(query, settings)) found.emplace_back(match.unit.id, match.score);
        EXPECT_EQ(found, ByFullComparison(units, query, limit));
    }
}

INSTANTIATE_TEST_SUITE_P(Families, NearExactFamilyTest,
                         ::testing::Values(FamilyCase{"NumbersOnly", NumbersOnly, 5},
                                           FamilyCase{"NumbersOnlyQueryNotHeld", NumbersOnly, 100000},
                                           FamilyCase{"CaseOnly", CaseOnly, 3},
                                           FamilyCase{"PunctuationOnly", PunctuationOnly, 11},
                                           FamilyCase{"Mixed", Mixed, 9}),
                         [](const auto& info) { return std::string(info.param.name); });

// A difference the forms prove is one a full comparison finds; they never prove one that is not.
TEST(NearExactFormTest, ProvesOnlyDifferencesAFullComparisonFinds) {
    const std::vector<std::string> texts = {
        "Copy 3 files.", "copy 3 files.", "Copy 03 files.", "Copy 3 files!", "Copy ３ files.", "Copy 3 ﬁles.",
        "Copy 3 Files", "COPY 3 FILES.", "Copy  3 files.", "Copy 3 files .", "Kelvin 3 K.", "\u212Aelvin 3 K.",
        "Copy %s files.", "Copy %S files.", "Café 3 files.", "Cafe\u0301 3 files.", "CAFÉ 3 files.", "Copy 3 files,", "Copy 3,5 files."};
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            SCOPED_TRACE(a + " | " + b);
            const NearExactKeys keysA = NearExactKeysOfText(a), keysB = NearExactKeysOfText(b);
            const auto differences = CompareNearExact(Segment::FromText(a), Tokenize(a), Segment::FromText(b), Tokenize(b));
            ASSERT_EQ(differences.has_value(), keysA.loose == keysB.loose);
            if (!differences) continue;
            const Differences proven = ProvenDifferences(keysA.form, keysB.form);
            EXPECT_TRUE(!proven.numbers || differences->numbers);
            EXPECT_TRUE(!proven.punctuation || differences->punctuation);
            EXPECT_TRUE(!proven.letterCase || differences->letterCase);
            // Texts a comparison finds identical (however their accents are written) share a form,
            // so an import or a store that looks among one form finds them.
            if (!differences->Any()) {
                EXPECT_EQ(keysA.form, keysB.form);
            }
        }
    }
    // And they tell the kinds of a price list apart.
    const auto proven = [](const std::string& a, const std::string& b) {
        return ProvenDifferences(NearExactKeysOfText(a).form, NearExactKeysOfText(b).form);
    };
    EXPECT_TRUE(proven("Copy 3 files.", "Copy 4 files.").numbers);
    EXPECT_TRUE(proven("Copy 3 files.", "copy 3 files.").letterCase);
    EXPECT_TRUE(proven("Copy 3 files.", "Copy 3 files!").punctuation);
    EXPECT_TRUE(proven("Café 3 files.", "CAFÉ 3 files.").letterCase);
}

// Duplicates and identical sources are found among a whole family of one loose key.
TEST(NearExactFormTest, ImportAndStoreFindTheIdenticalSourceInAFamily) {
    testsupport::TempDir dir;
    auto memory = Memory::Create(dir.File("m.cvm"), "en", "de");
    std::vector<UnitRecord> units;
    for (unsigned n = 0; n < 300; ++n) units.push_back(Unit(NumbersOnly(n), "Ziel " + std::to_string(n)));
    for (unsigned n = 0; n < 64; ++n) units.push_back(Unit(CaseOnly(n), "Ziel"));
    const auto first = memory->Import([&](UnitSink& sink) {
        for (const UnitRecord& unit : units) sink.Put(unit);
    });
    const auto again = memory->Import([&](UnitSink& sink) {
        for (const UnitRecord& unit : units) sink.Put(unit);
    });
    EXPECT_EQ(first.added + first.duplicates, units.size());
    EXPECT_EQ(again.added, 0u);
    EXPECT_EQ(again.duplicates, units.size());

    const std::size_t before = memory->UnitCount();
    const UnitId stored = memory->StoreTranslation(Unit(NumbersOnly(42), "Neu"), 0);
    EXPECT_EQ(memory->UnitCount(), before);
    EXPECT_EQ(memory->store().Unit(stored)->source.text, NumbersOnly(42));
    EXPECT_EQ(memory->store().Unit(stored)->target.text, "Neu");

    // The same source with its accent written decomposed is the same source.
    const UnitId cafe = memory->Add(Unit("Caf\u00e9 3 files.", "Caf\u00e9"));
    EXPECT_EQ(memory->StoreTranslation(Unit("Cafe\u0301 3 files.", "Kaffee"), 0), cafe);
    EXPECT_EQ(memory->store().Unit(cafe)->target.text, "Kaffee");
}

}  // namespace
