// The highest fuzzy value a unit can reach against one query, from the number of tokens the two
// have in common (or in common order): tighter than FuzzyUpperBound because it prices every
// unmatched query token at its own cheapest replacement instead of the bare 0.75.
//
// A token differs from another in at least one character, and from a longer one in at least the
// extra length, so replacing a token of length l costs at least 0.75 + 0.25 / (l + 1); deleting
// it costs 1, more still. An alignment of n query tokens and m unit tokens with k <= common
// matched pairs leaves n - k query tokens unmatched and needs |n - m| insertions or deletions
// beyond them; the cheapest case is the min(n, m) - common cheapest query tokens replaced and
// the rest of the length difference paid at 1 each.
#pragma once
#include <cstddef>
#include <vector>

namespace corvane {

class ValueBound {
public:
    // `lengths`: the query's tokens' key lengths in code points.
    explicit ValueBound(const std::vector<std::size_t>& lengths);

    int Of(std::size_t m, std::size_t common) const;

private:
    std::size_t n_;
    std::vector<double> cheapest_;  // [k]: the k cheapest replacements summed
};

}  // namespace corvane
