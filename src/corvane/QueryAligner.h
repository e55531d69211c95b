// The weighted token edit distance of one query against many units, with the query's side
// prepared once: replacement costs are remembered per unit token, character distances run
// bit-parallel against the query's tokens, and only the cells of the table that can still lie
// on an alignment within the caller's budget are computed.
#pragma once
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace corvane {

class QueryAligner {
public:
    // `keyOf` gives the folded key of any token id the query or the units use; it must stay
    // valid while the aligner is used.
    QueryAligner(const std::vector<uint32_t>& query, std::function<std::u32string_view(uint32_t)> keyOf);

    // The distance TokenDistance gives with SubstitutionCost (bit for bit) when it is at most
    // `limit`; otherwise some value above `limit`.
    double Distance(const uint32_t* unit, std::size_t m, double limit);

private:
    // The positions of one character in a query token, as a bit mask per character.
    struct Pattern {
        std::u32string_view key;
        std::vector<uint64_t> ascii;                          // 128 masks once built, empty before
        std::vector<std::pair<char32_t, uint64_t>> others;    // characters beyond ASCII
    };
    struct CostBlock {
        uint32_t token = 0;
        uint32_t offset = 0;  // into costs_: one entry per distinct query token
        uint32_t match = 0;   // the distinct query token it is, or UINT32_MAX
    };

    CostBlock BlockOf(uint32_t unitToken);
    // Per query position, what the query's tokens from there on that the unit lacks (held_)
    // must cost at least: no alignment matches them.
    void PriceMissingTokens();
    double ComputeCost(std::size_t distinct, uint32_t unitToken);
    std::size_t CharacterDistance(Pattern& pattern, std::u32string_view text);
    void GrowBlocks();

    std::vector<uint32_t> query_;
    std::vector<uint32_t> distinctOf_;  // per query position, its index among the distinct tokens
    std::vector<uint32_t> distinct_;    // the distinct tokens, ascending
    std::vector<double> floors_;        // per query position, the cheapest its token is replaced at
    std::vector<Pattern> patterns_;     // per distinct query token
    std::function<std::u32string_view(uint32_t)> keyOf_;
    // Open addressing from a unit token to its block of costs; token + 1 in `token`, 0 = empty.
    std::vector<CostBlock> blocks_;
    std::size_t blockCount_ = 0;
    std::vector<double> costs_;      // negative: not computed yet
    std::vector<uint32_t> columns_;  // per unit position, the offset of its cost block
    std::vector<uint32_t> held_;     // per distinct query token, the last unit (unit_) found to hold it
    uint32_t unit_ = 0;              // counts the units aligned
    // Per query position i, of the tokens from i on those the unit lacks: how many, and their
    // floors summed.
    std::vector<uint32_t> missing_;
    std::vector<double> missingFloors_;
    std::vector<double> previous_, current_;
};

}  // namespace corvane
