// The longest segment Corvane searches for or stores. The index and the aligner take time and
// memory that grow with the product of a segment's and a unit's lengths; a bound far above any
// real sentence keeps one pasted document from costing a gigabyte.
#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>

namespace corvane {

inline constexpr std::size_t kMaxSegmentTokens = 10000;

// A query or a unit longer than kMaxSegmentTokens. Nothing was searched or written.
class SegmentTooLongError : public std::runtime_error {
public:
    explicit SegmentTooLongError(std::size_t tokens)
        : std::runtime_error("the segment has " + std::to_string(tokens) + " tokens; Corvane searches and stores " +
                             "segments of at most " + std::to_string(kMaxSegmentTokens)) {}
};

inline void RequireWithinSegmentBound(std::size_t tokens) {
    if (tokens > kMaxSegmentTokens) throw SegmentTooLongError(tokens);
}

}  // namespace corvane
