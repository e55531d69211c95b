// The highest fuzzy value a unit can reach against one query, from the number of words the two
// have in common (or in common order): tighter than FuzzyUpperBound because it prices every
// unmatched query word at its own cheapest replacement instead of the bare 0.75. Tokens here
// are words; the marks count as in FuzzyUpperBound (Scoring.h).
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
    // `lengths`: the query's words' key lengths in code points; `marks`: how many marks it has.
    ValueBound(const std::vector<std::size_t>& lengths, std::size_t marks);

    // A unit of m words and `marks` marks sharing `common` words with the query.
    int Of(std::size_t m, std::size_t common, std::size_t marks) const;
    // The same for a unit whose marks are not known: the most any unit of m words can reach.
    int Of(std::size_t m, std::size_t common) const { return Of(m, common, marks_); }

private:
    std::size_t n_;
    std::size_t marks_;
    std::vector<double> cheapest_;  // [k]: the k cheapest replacements summed
};

}  // namespace corvane
