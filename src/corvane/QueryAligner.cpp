// The query-side token aligner: cached replacement costs and a pruned distance table.
#include "corvane/QueryAligner.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "corvane/BitParallelDistance.h"
#include "corvane/OpenAddressing.h"
#include "corvane/ReplacementCost.h"
#include "corvane/Scoring.h"
#include "corvane/Text.h"

namespace corvane {
namespace {

constexpr std::size_t kWordBits = 64;
constexpr std::size_t kAscii = 128;
constexpr double kUnknownCost = -1.0;
constexpr double kDead = std::numeric_limits<double>::infinity();
// A cell is kept while its value plus the indels still forced by the lengths left stays within
// the budget. The margin keeps rounding in that sum (a path adds its costs one at a time) from
// ever dropping a cell that lies on an alignment within the budget.
constexpr double kPruneMargin = 1e-7;
constexpr std::size_t kInitialBlocks = 256;  // a power of two
constexpr uint32_t kNoMatch = UINT32_MAX;

}  // namespace

QueryAligner::QueryAligner(const std::vector<uint32_t>& query, std::function<std::u32string_view(uint32_t)> keyOf)
    : query_(query), keyOf_(std::move(keyOf)) {
    std::vector<uint32_t> distinct = query;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (uint32_t id : query_)
        distinctOf_.push_back(
            static_cast<uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), id) - distinct.begin()));
    patterns_.resize(distinct.size());
    for (std::size_t d = 0; d < distinct.size(); ++d) patterns_[d].key = keyOf_(distinct[d]);
    // A token differs from any other in a character at least, and from a longer one in at least
    // the extra length: replacing a token of length l costs at least the cost at distance 1 and
    // length l + 1.
    for (uint32_t d : distinctOf_) floors_.push_back(ReplacementCost(1, patterns_[d].key.size() + 1));
    distinct_ = std::move(distinct);
    blocks_.assign(kInitialBlocks, CostBlock{});
}

void QueryAligner::GrowBlocks() {
    std::vector<CostBlock> old = std::move(blocks_);
    blocks_.assign(old.size() * 2, CostBlock{});
    for (const CostBlock& block : old) {
        if (block.token == 0) continue;
        std::size_t at = TokenHome(block.token - 1, blocks_.size());
        while (blocks_[at].token != 0) at = (at + 1) & (blocks_.size() - 1);
        blocks_[at] = block;
    }
}

QueryAligner::CostBlock QueryAligner::BlockOf(uint32_t unitToken) {
    std::size_t at = TokenHome(unitToken, blocks_.size());
    for (;; at = (at + 1) & (blocks_.size() - 1)) {
        if (blocks_[at].token == unitToken + 1) return blocks_[at];
        if (blocks_[at].token == 0) break;
    }
    const auto offset = static_cast<uint32_t>(costs_.size());
    costs_.resize(costs_.size() + patterns_.size(), kUnknownCost);
    const auto match = std::lower_bound(distinct_.begin(), distinct_.end(), unitToken);
    const CostBlock block{unitToken + 1, offset,
                          match != distinct_.end() && *match == unitToken ? static_cast<uint32_t>(match - distinct_.begin())
                                                                          : kNoMatch};
    blocks_[at] = block;
    if (++blockCount_ * 2 > blocks_.size()) GrowBlocks();  // at most half full
    return block;
}

std::size_t QueryAligner::CharacterDistance(Pattern& pattern, std::u32string_view text) {
    const std::u32string_view key = pattern.key;
    if (key.size() > kWordBits || key.empty()) return EditDistance(key, text);
    if (pattern.ascii.empty()) {
        pattern.ascii.assign(kAscii, 0);
        for (std::size_t i = 0; i < key.size(); ++i) {
            const uint64_t bit = uint64_t{1} << i;
            if (key[i] < kAscii) {
                pattern.ascii[key[i]] |= bit;
                continue;
            }
            auto it = std::find_if(pattern.others.begin(), pattern.others.end(),
                                   [&](const auto& entry) { return entry.first == key[i]; });
            if (it == pattern.others.end()) pattern.others.emplace_back(key[i], bit);
            else it->second |= bit;
        }
    }
    // The query token is the pattern.
    return BitParallelDistance(key.size(), text, [&pattern](char32_t c) -> uint64_t {
        if (c < kAscii) return pattern.ascii[c];
        for (const auto& [other, mask] : pattern.others)
            if (other == c) return mask;
        return 0;
    });
}

double QueryAligner::ComputeCost(std::size_t distinct, uint32_t unitToken) {
    Pattern& pattern = patterns_[distinct];
    const std::u32string_view text = keyOf_(unitToken);
    if (text == pattern.key) return 0.0;  // different ids never hold the same key, but stay exact
    return ReplacementCost(CharacterDistance(pattern, text), std::max(pattern.key.size(), text.size()));
}

void QueryAligner::PriceMissingTokens() {
    const std::size_t n = query_.size();
    missing_.resize(n + 1);
    missingFloors_.resize(n + 1);
    missing_[n] = 0;
    missingFloors_[n] = 0.0;
    for (std::size_t i = n; i-- > 0;) {
        const bool lacked = held_[distinctOf_[i]] != unit_;
        missing_[i] = missing_[i + 1] + (lacked ? 1 : 0);
        missingFloors_[i] = missingFloors_[i + 1] + (lacked ? floors_[i] : 0.0);
    }
}

double QueryAligner::Distance(const uint32_t* unit, std::size_t m, double limit) {
    const std::size_t n = query_.size();
    if (n == 0) return static_cast<double>(m) * kIndelCost;
    if (m == 0) return static_cast<double>(n) * kIndelCost;
    const double budget = limit + kPruneMargin;
    columns_.resize(m);
    // held_[d] == unit_ while the unit being aligned holds distinct query token d.
    if (++unit_ == 0) {
        std::fill(held_.begin(), held_.end(), 0);
        unit_ = 1;
    }
    held_.resize(patterns_.size(), 0);
    for (std::size_t j = 0; j < m; ++j) {
        const CostBlock block = BlockOf(unit[j]);
        columns_[j] = block.offset;
        if (block.match != kNoMatch) held_[block.match] = unit_;
    }
    PriceMissingTokens();
    // The least the rest of an alignment costs from cell (i, j) on: the n - i query tokens left
    // against the m - j unit tokens left. Each query token the unit lacks is replaced (at its
    // floor at least) or deleted (1, no less than a floor), and the lengths left force their
    // difference in insertions or deletions. With more unit tokens left, the insertions come on
    // top of the lacking tokens' costs; with more query tokens left, d deletions are forced and
    // the lacking tokens beyond them cost at least a replacement each, or the floors of all the
    // lacking tokens do. Never below |(m - j) - (n - i)|, the bound the cells were once kept by.
    const auto rest = [&](std::size_t i, std::size_t j) {
        const std::size_t queryLeft = n - i, unitLeft = m - j;
        if (unitLeft >= queryLeft) return static_cast<double>(unitLeft - queryLeft) * kIndelCost + missingFloors_[i];
        const std::size_t forced = queryLeft - unitLeft, lacking = missing_[i];
        const double beyond = lacking > forced ? static_cast<double>(lacking - forced) * kMinSubstitutionCost : 0.0;
        return std::max(static_cast<double>(forced) * kIndelCost + beyond, missingFloors_[i]);
    };
    // Every cell read below is written first in its row (or set dead), so the rows need no filling.
    if (previous_.size() < m + 1) {
        previous_.resize(m + 1);
        current_.resize(m + 1);
    }
    double* previous = previous_.data();
    double* current = current_.data();
    // Row 0: j deletions. Its live cells are a prefix, as j + rest(0, j) never falls.
    std::size_t lo = 0, hi = 0;
    if (rest(0, 0) > budget) return kDead;
    for (std::size_t j = 0; j <= m; ++j) {
        const double value = static_cast<double>(j) * kIndelCost;
        if (value + rest(0, j) > budget) break;
        previous[j] = value;
        hi = j;
    }
    for (std::size_t i = 1; i <= n; ++i) {
        const uint32_t token = query_[i - 1];
        const std::size_t distinct = distinctOf_[i - 1];
        std::size_t newLo = m + 1, newHi = 0;
        auto keep = [&](std::size_t j, double value) {
            const bool live = value + rest(i, j) <= budget;
            current[j] = live ? value : kDead;
            if (live) {
                if (newLo > m) newLo = j;
                newHi = j;
            }
            return live;
        };
        // Cells left of the previous row's live range can only be reached through dead cells.
        if (lo > 0) current[lo - 1] = kDead;
        std::size_t j = lo;
        if (j == 0) {
            keep(0, previous[0] + kIndelCost);
            j = 1;
        }
        const std::size_t reach = std::min(hi + 1, m);  // beyond it nothing comes from above
        for (; j <= reach; ++j) {
            const double above = j <= hi ? previous[j] : kDead;
            const double diagonal = previous[j - 1];
            double best = std::min(above, current[j - 1]) + kIndelCost;
            if (unit[j - 1] == token) {
                best = std::min(best, diagonal);
            } else if (diagonal + kMinSubstitutionCost < best) {
                // A replacement costs at least kMinSubstitutionCost: look it up only when it can win.
                double& cost = costs_[columns_[j - 1] + distinct];
                if (cost < 0) cost = ComputeCost(distinct, unit[j - 1]);
                best = std::min(best, diagonal + cost);
            }
            keep(j, best);
        }
        // Further right only insertions along the row, until a cell dies (the rest die with it:
        // each insertion adds 1 and takes at most 1 off what the rest needs).
        for (; j <= m; ++j)
            if (!keep(j, current[j - 1] + kIndelCost)) break;
        if (newLo > m) return kDead;
        // Cells after newHi may still hold values of two rows ago: the next row reads this one
        // only up to newHi.
        std::swap(previous, current);
        lo = newLo;
        hi = newHi;
    }
    return hi == m ? previous[m] : kDead;
}

}  // namespace corvane
