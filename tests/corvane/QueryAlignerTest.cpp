// The query-side aligner against the plain weighted edit distance: the same value to the bit
// whenever it is within the budget, and above the budget otherwise.
#include <gtest/gtest.h>

#include <algorithm>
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

// Every budget around the exact distance: the value when it is within, above the budget when not.
void ExpectPlainDistances(const std::vector<std::u32string>& keys, const std::vector<uint32_t>& query,
                          QueryAligner& aligner, const std::vector<uint32_t>& unit) {
    auto cost = [&](uint32_t a, uint32_t b) { return SubstitutionCost(keys[a], keys[b]); };
    const double exact = TokenDistance(query.data(), query.size(), unit.data(), unit.size(), cost);
    const std::size_t longer = std::max(query.size(), unit.size());
    for (double limit : {exact, exact + 0.5, exact - 0.01, exact - 1.0, 1e300,
                         MaximumDistance(static_cast<double>(longer), 30),
                         MaximumDistance(static_cast<double>(longer), 50),
                         MaximumDistance(static_cast<double>(longer), 85), 0.25 * longer}) {
        SCOPED_TRACE("limit " + std::to_string(limit));
        const double got = aligner.Distance(unit.data(), unit.size(), limit);
        if (exact <= limit) EXPECT_EQ(got, exact);
        else EXPECT_GT(got, limit);
    }
}

TEST(QueryAlignerTest, SameDistanceAsThePlainTableWithinTheBudget) {
    const std::vector<std::u32string> keys = Keys();
    auto keyOf = [&](uint32_t id) { return std::u32string_view(keys[id]); };
    std::mt19937 random(17);
    for (int round = 0; round < 150; ++round) {
        const std::vector<uint32_t> query = RandomTokens(random, 1 + round % 40, keys.size());
        QueryAligner aligner(query, keyOf);  // one aligner for many units, as a search uses it
        for (int unitRound = 0; unitRound < 20; ++unitRound) {
            SCOPED_TRACE("round " + std::to_string(round) + "." + std::to_string(unitRound));
            ExpectPlainDistances(keys, query, aligner, RandomTokens(random, 1 + round % 45, keys.size()));
        }
    }
}

// Units that lack most of the query's tokens (the usual candidate of a search at a low minimum),
// which the aligner prices before their replacements: near spellings among them, so that
// what they cost ranges from the cheapest replacement to a full one.
TEST(QueryAlignerTest, SameDistanceWhenTheUnitLacksMostOfTheQuerysTokens) {
    std::vector<std::u32string> keys = Keys();
    for (const char32_t* stem : {U"ba", U"bace", U"ko", U"kodu", U"bacede", U"mi"})
        for (char32_t end : std::u32string(U"aeiouz")) keys.push_back(stem + std::u32string(1, end));
    auto keyOf = [&](uint32_t id) { return std::u32string_view(keys[id]); };
    std::mt19937 random(29);
    for (int round = 0; round < 200; ++round) {
        const std::vector<uint32_t> query = RandomTokens(random, 1 + round % 30, keys.size());
        QueryAligner aligner(query, keyOf);
        for (int unitRound = 0; unitRound < 20; ++unitRound) {
            SCOPED_TRACE("round " + std::to_string(round) + "." + std::to_string(unitRound));
            std::vector<uint32_t> unit = RandomTokens(random, 1 + round % 35, keys.size());
            // Most of the unit's tokens are outside the query; a few are the query's own.
            for (uint32_t& token : unit)
                if (random() % 4 != 0 && std::find(query.begin(), query.end(), token) != query.end())
                    token = static_cast<uint32_t>(random() % keys.size());
            ExpectPlainDistances(keys, query, aligner, unit);
        }
    }
}

}  // namespace
