// The query-side aligner against the plain weighted edit distance: the same value to the bit
// whenever it is within the budget, and above the budget otherwise.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "corvane/QueryAligner.h"
#include "corvane/Scoring.h"

using namespace corvane;

namespace {

// Keys that make replacement costs differ: near spellings, letters beyond ASCII, one key longer
// than the bit-parallel pattern's 64 code points.
std::vector<std::u32string> Keys() {
    std::vector<std::u32string> keys = {U"file",  U"files",   U"fiel", U"open", U"opened", U"the",     U"a",
                                        U"%s",    U"\u00e4nderung", U"anderung", U"\u0444\u0430\u0439\u043b",
                                        U"\u0444\u0430\u0439\u043b\u044b", U"x",   U"xy",   U"colour",  U"color"};
    keys.push_back(std::u32string(70, U'k') + U"z");
    keys.push_back(std::u32string(69, U'k') + U"\u00e9z");
    return keys;
}

std::vector<uint32_t> RandomTokens(std::mt19937& random, std::size_t maxLength, std::size_t keyCount) {
    std::vector<uint32_t> tokens(random() % (maxLength + 1));
    for (auto& token : tokens) token = static_cast<uint32_t>(random() % keyCount);
    return tokens;
}

TEST(QueryAlignerTest, SameDistanceAsThePlainTableWithinTheBudget) {
    const std::vector<std::u32string> keys = Keys();
    auto keyOf = [&](uint32_t id) { return std::u32string_view(keys[id]); };
    auto cost = [&](uint32_t a, uint32_t b) { return SubstitutionCost(keys[a], keys[b]); };
    std::mt19937 random(17);
    for (int round = 0; round < 150; ++round) {
        const std::vector<uint32_t> query = RandomTokens(random, 1 + round % 40, keys.size());
        QueryAligner aligner(query, keyOf);  // one aligner for many units, as a search uses it
        for (int unitRound = 0; unitRound < 20; ++unitRound) {
            const std::vector<uint32_t> unit = RandomTokens(random, 1 + round % 45, keys.size());
            const double exact = TokenDistance(query.data(), query.size(), unit.data(), unit.size(), cost);
            const std::size_t longer = std::max(query.size(), unit.size());
            for (double limit : {exact, exact + 0.5, exact - 0.01, exact - 1.0, 1e300,
                                 MaximumDistance(static_cast<double>(longer), 50),
                                 MaximumDistance(static_cast<double>(longer), 85), 0.25 * longer}) {
                SCOPED_TRACE("round " + std::to_string(round) + ", limit " + std::to_string(limit));
                const double got = aligner.Distance(unit.data(), unit.size(), limit);
                if (exact <= limit) EXPECT_EQ(got, exact);
                else EXPECT_GT(got, limit);
            }
        }
    }
}

}  // namespace
