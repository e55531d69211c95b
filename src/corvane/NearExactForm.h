// What tells apart units that share one near-exact (loose) key, in 64 bits: a hash of their
// numbers, one of their punctuation and one of their words as written. A price list or a
// catalogue holds thousands of sources under one loose key; these hashes let a search rank
// them, and an import or a store find the identical ones, without reading each from the store.
// Hashes that differ prove a difference; hashes that agree prove nothing (the caller compares
// what it reads in full).
#pragma once
#include <cstdint>
#include <string_view>

#include "corvane/Scoring.h"
#include "corvane/Tokenizer.h"

namespace corvane {

class NearExactFormHasher {
public:
    // `text` as written (uncomposed), `key` folded: what Tokenizer.h gives for each token.
    void Add(TokenKind kind, std::u32string_view text, std::u32string_view key);
    uint64_t Value() const;

private:
    uint64_t numbers_ = 0, punctuation_ = 0, words_ = 0;
    bool wordsAscii_ = true;
};

// A text's loose key hash (Scoring.h LooseKeyHash) and its form, from one pass over its tokens.
struct NearExactKeys {
    uint64_t loose = 0;
    uint64_t form = 0;
};
NearExactKeys NearExactKeysOfText(std::string_view utf8);

// The differences between two texts of the same loose key that their forms prove: numbers,
// punctuation, and letter case where both texts are ASCII words (whose written form is their
// composed form). Every other kind is left false.
Differences ProvenDifferences(uint64_t a, uint64_t b);

// The highest near-exact value each unit can reach against one text, from the units' forms:
// asked of every unit under the text's loose key, so the few values are worked out beforehand.
class NearExactBounds {
public:
    NearExactBounds(uint64_t queryForm, const ScoringPolicy& policy);
    int Of(uint64_t unitForm) const { return bounds_[ProvenKinds(query_, unitForm)]; }

private:
    static constexpr uint64_t kHashMask = (uint64_t{1} << 21) - 1;
    static constexpr uint64_t kWordsAscii = uint64_t{1} << 63;
    // A bit per kind proven: 1 numbers, 2 punctuation, 4 letter case.
    static unsigned ProvenKinds(uint64_t a, uint64_t b) {
        const uint64_t differ = a ^ b;
        return ((differ & kHashMask) != 0) | ((differ >> 21 & kHashMask) != 0) << 1 |
               ((differ >> 42 & kHashMask) != 0 && (a & b & kWordsAscii) != 0) << 2;
    }
    friend Differences ProvenDifferences(uint64_t a, uint64_t b);

    uint64_t query_;
    int bounds_[8];
};

}  // namespace corvane
