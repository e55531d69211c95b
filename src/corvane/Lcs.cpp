// Bit-parallel LCS over token ids.
#include "corvane/Lcs.h"

#include <bit>

#include "corvane/OpenAddressing.h"

namespace corvane {
namespace {

constexpr std::size_t kWordBits = 64;

}  // namespace

LcsCounter::LcsCounter(const std::vector<uint32_t>& query)
    : bits_(query.size()), words_((query.size() + kWordBits - 1) / kWordBits) {
    const std::size_t size = HalfFullCapacity(query.size());
    keys_.assign(size, 0);
    masks_.assign(size * words_, 0);
    for (std::size_t i = 0; i < query.size(); ++i) {
        std::size_t at = TokenHome(query[i], size);
        while (keys_[at] != 0 && keys_[at] != query[i] + 1) at = (at + 1) & (size - 1);
        keys_[at] = query[i] + 1;
        masks_[at * words_ + i / kWordBits] |= uint64_t{1} << (i % kWordBits);
        filter_ |= uint64_t{1} << (query[i] % kWordBits);
    }
    row_.resize(words_);
}

const uint64_t* LcsCounter::MaskOf(uint32_t token) const {
    const std::size_t size = keys_.size();
    for (std::size_t at = TokenHome(token, size);; at = (at + 1) & (size - 1)) {
        if (keys_[at] == 0) return nullptr;
        if (keys_[at] == token + 1) return &masks_[at * words_];
    }
}

std::size_t LcsCounter::Length(const uint32_t* tokens, std::size_t count) const {
    if (bits_ == 0) return 0;
    // V starts all ones; each unit token y: U = V & M[y], V = (V + U) | (V & ~U). The LCS is
    // the number of zero bits of V among the query's positions.
    for (uint64_t& word : row_) word = ~uint64_t{0};
    for (std::size_t k = 0; k < count; ++k) {
        if (!((filter_ >> (tokens[k] % kWordBits)) & 1)) continue;  // surely not a query token
        const uint64_t* mask = MaskOf(tokens[k]);
        if (!mask) continue;  // a token the query does not have changes nothing
        uint64_t carry = 0;
        for (std::size_t w = 0; w < words_; ++w) {
            const uint64_t v = row_[w];
            const uint64_t u = v & mask[w];
            const uint64_t sum = v + u + carry;
            carry = (sum < v || (carry && sum == v)) ? 1 : 0;
            row_[w] = sum | (v & ~u);
        }
    }
    std::size_t zeros = 0;
    for (std::size_t w = 0; w < words_; ++w) {
        uint64_t v = ~row_[w];
        const std::size_t used = std::min(kWordBits, bits_ - w * kWordBits);
        if (used < kWordBits) v &= (uint64_t{1} << used) - 1;
        zeros += static_cast<std::size_t>(std::popcount(v));
    }
    return zeros;
}

}  // namespace corvane
