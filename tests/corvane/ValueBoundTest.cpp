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
    // "file"/"files" and "x"/"xy" cost exactly the cheapest replacement the bound assumes; the
    // last four keys are marks, which the bound takes to be the query's own.
    const std::vector<std::u32string> keys = {U"file", U"files", U"fil",  U"x",  U"xy", U"y",  U"open",
                                              U"the",  U"then",  U"color", U"colour", U"%s", U".", U":", U"%<"};
    const uint32_t firstMark = 11;
    auto cost = [&](uint32_t a, uint32_t b) { return SubstitutionCost(keys[a], keys[b]); };
    auto split = [&](const std::vector<uint32_t>& tokens, std::vector<uint32_t>& words, std::vector<uint32_t>& marks) {
        for (uint32_t token : tokens) (token >= firstMark ? marks : words).push_back(token);
    };
    std::mt19937 random(23);
    std::size_t tighter = 0;
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint32_t> query(1 + random() % 12), unit(random() % 16);
        for (auto& token : query) token = static_cast<uint32_t>(random() % keys.size());
        for (auto& token : unit) token = static_cast<uint32_t>(random() % keys.size());
        std::vector<uint32_t> queryWords, queryMarks, unitWords, unitMarks;
        split(query, queryWords, queryMarks);
        split(unit, unitWords, unitMarks);
        std::vector<std::size_t> lengths;
        for (uint32_t token : queryWords) lengths.push_back(keys[token].size());
        const ValueBound bound(lengths, queryMarks.size());
        const double words = TokenDistance(queryWords.data(), queryWords.size(), unitWords.data(), unitWords.size(), cost);
        const double marks = TokenDistance(queryMarks.data(), queryMarks.size(), unitMarks.data(), unitMarks.size(), cost);
        const int value = FuzzyScore(words + kMarkWeight * marks,
                                     ComparisonWeight(queryWords.size(), unitWords.size(), queryMarks.size(), unitMarks.size()));
        // The LCS over the whole unit: its marks are not among the query's words.
        const std::size_t inOrder = LcsCounter(queryWords).Length(unit.data(), unit.size());
        const std::size_t common = CommonTokens(queryWords, unitWords);
        const std::size_t m = unitWords.size(), n = queryWords.size(), nm = queryMarks.size(), mm = unitMarks.size();
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_GE(bound.Of(m, inOrder, mm), value);
        EXPECT_GE(bound.Of(m, common, mm), value);
        EXPECT_GE(bound.Of(m, common), bound.Of(m, common, mm));  // not knowing the marks assumes the best
        EXPECT_GE(FuzzyUpperBound(n, m, common, nm, mm), value);
        EXPECT_LE(bound.Of(m, common, mm), FuzzyUpperBound(n, m, common, nm, mm));
        tighter += bound.Of(m, inOrder, mm) < FuzzyUpperBound(n, m, inOrder, nm, mm);
    }
    EXPECT_GT(tighter, 0u);  // the point of the bound: it rules out units the plain one lets through
}

}  // namespace
