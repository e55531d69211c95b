// The length of the longest common subsequence of a query's tokens and a unit's tokens, by the
// bit-parallel method (Allison-Dix, Hyyro): one pass over the unit, a few word operations per
// token. Matched tokens of any alignment form a common subsequence, so the LCS bounds the
// fuzzy value more tightly than the number of shared tokens, at a fraction of the cost of the
// edit distance itself.
#pragma once
#include <cstdint>
#include <vector>

namespace corvane {

class LcsCounter {
public:
    explicit LcsCounter(const std::vector<uint32_t>& query);
    std::size_t Length(const uint32_t* tokens, std::size_t count) const;

private:
    const uint64_t* MaskOf(uint32_t token) const;

    std::size_t bits_;
    std::size_t words_;
    std::vector<uint32_t> keys_;   // open addressing: token id + 1, 0 = empty
    std::vector<uint64_t> masks_;  // words_ words per table entry: the query positions of the token
    mutable std::vector<uint64_t> row_;
    uint64_t filter_ = 0;  // bit (token % 64) set for every query token: most others skip the table
};

}  // namespace corvane
