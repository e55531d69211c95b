// Myers' bit-parallel Levenshtein distance (Hyyro's formulation) for a pattern of 1 to 64 code
// points: one pass over the text, a few word operations per code point. Callers keep the
// pattern's match masks in whatever table suits them and hand `maskOf(c)`: bit i set where
// pattern[i] == c.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace corvane {

template <class MaskOf>
std::size_t BitParallelDistance(std::size_t patternLength, std::u32string_view text, MaskOf&& maskOf) {
    const uint64_t last = uint64_t{1} << (patternLength - 1);
    uint64_t pv = ~uint64_t{0}, mv = 0;
    std::size_t score = patternLength;
    for (char32_t c : text) {
        const uint64_t eq = maskOf(c);
        const uint64_t xv = eq | mv;
        const uint64_t xh = (((eq & pv) + pv) ^ pv) | eq;
        uint64_t ph = mv | ~(xh | pv);
        uint64_t mh = pv & xh;
        if (ph & last) ++score;
        else if (mh & last) --score;
        // Row 0 of the distance table grows by one per text code point: shift a +1 in.
        ph = (ph << 1) | 1;
        mh <<= 1;
        pv = mh | ~(xv | ph);
        mv = ph & xv;
    }
    return score;
}

}  // namespace corvane
