// The per-query value bound never falls below the value the scorer gives, with the tokens in
// common or in common order, including replacements that cost exactly the bound's price.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "corvane/Lcs.h"
#include "corvane/Scoring.h"
#include "corvane/ValueBound.h"

using namespace corvane;

namespace {

std::size_t CommonTokens(std::vector<uint32_t> a, std::vector<uint32_t> b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    std::vector<uint32_t> common;
    std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(common));
    return common.size();
}

TEST(ValueBoundTest, NeverBelowTheScorersValue) {
    // "file"/"files" and "x"/"xy" cost exactly the cheapest replacement the bound assumes.
    const std::vector<std::u32string> keys = {U"file", U"files", U"fil",  U"x",   U"xy",    U"y",
                                              U"open", U"the",   U"then", U"%s",  U"color", U"colour"};
    auto cost = [&](uint32_t a, uint32_t b) { return SubstitutionCost(keys[a], keys[b]); };
    std::mt19937 random(23);
    std::size_t tighter = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint32_t> query(1 + random() % 12), unit(random() % 16);
        for (auto& token : query) token = static_cast<uint32_t>(random() % keys.size());
        for (auto& token : unit) token = static_cast<uint32_t>(random() % keys.size());
        std::vector<std::size_t> lengths;
        for (uint32_t token : query) lengths.push_back(keys[token].size());
        const ValueBound bound(lengths);
        const double distance = TokenDistance(query.data(), query.size(), unit.data(), unit.size(), cost);
        const int value = FuzzyScore(distance, query.size(), unit.size());
        const std::size_t inOrder = LcsCounter(query).Length(unit.data(), unit.size());
        const std::size_t common = CommonTokens(query, unit);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_GE(bound.Of(unit.size(), inOrder), value);
        EXPECT_GE(bound.Of(unit.size(), common), value);
        EXPECT_LE(bound.Of(unit.size(), common), FuzzyUpperBound(query.size(), unit.size(), common));
        tighter += bound.Of(unit.size(), inOrder) < FuzzyUpperBound(query.size(), unit.size(), inOrder);
    }
    EXPECT_GT(tighter, 0u);  // the point of the bound: it rules out units the plain one lets through
}

}  // namespace
