// The cost of replacing one token by a different one, from their character edit distance: the
// one expression every path to a replacement cost goes through, so that they agree to the bit.
#pragma once
#include <cstddef>

#include "corvane/Scoring.h"

namespace corvane {

inline double ReplacementCost(std::size_t characterDistance, std::size_t longerLength) {
    return kMinSubstitutionCost +
           (1.0 - kMinSubstitutionCost) * static_cast<double>(characterDistance) / static_cast<double>(longerLength);
}

}  // namespace corvane
