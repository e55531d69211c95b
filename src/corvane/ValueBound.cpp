// The per-query bound on fuzzy values (see ValueBound.h for why it holds).
#include "corvane/ValueBound.h"

#include <algorithm>

#include "corvane/ReplacementCost.h"
#include "corvane/Scoring.h"

namespace corvane {
namespace {

// The bound's sum adds its terms in another order than an alignment does; this margin keeps
// rounding from ever putting it above a true distance it equals.
constexpr double kRoundingMargin = 1e-7;

}  // namespace

ValueBound::ValueBound(const std::vector<std::size_t>& lengths, std::size_t marks)
    : n_(lengths.size()), marks_(marks) {
    std::vector<double> costs;
    // A replacement never costs more than the deletion it stands for (ReplacementCost <= 1).
    for (std::size_t length : lengths) costs.push_back(ReplacementCost(1, length + 1));
    std::sort(costs.begin(), costs.end());
    cheapest_.assign(1, 0.0);
    for (double cost : costs) cheapest_.push_back(cheapest_.back() + cost);
}

int ValueBound::Of(std::size_t m, std::size_t common, std::size_t marks) const {
    const std::size_t shorter = std::min(n_, m);
    common = std::min(common, shorter);
    const double gap = static_cast<double>(std::max(n_, m) - shorter) * kIndelCost +
                       kMarkWeight * kIndelCost * static_cast<double>(std::max(marks_, marks) - std::min(marks_, marks));
    const double least = std::max(0.0, gap + cheapest_[shorter - common] - kRoundingMargin);
    return FuzzyScore(least, ComparisonWeight(n_, m, marks_, marks));
}

}  // namespace corvane
