// What tells apart units that share one near-exact (loose) key, in 64 bits: a hash of their
// numbers, one of their punctuation and one of their words as written (composed). A price list or a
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
};

// A text's loose key hash (Scoring.h LooseKeyHash) and its form, from one pass over its tokens.
struct NearExactKeys {
    uint64_t loose = 0;
    uint64_t form = 0;
};
NearExactKeys NearExactKeysOfText(std::string_view utf8);

// The differences between two texts of the same loose key that their forms prove: numbers,
// punctuation and letter case (words written otherwise). Every other kind is left false.
// Texts without differences have the same form.
Differences ProvenDifferences(uint64_t a, uint64_t b);

// The highest near-exact value each unit can reach against one text, from the units' forms:
// asked of every unit under the text's loose key, so the few values are worked out beforehand.
class NearExactBounds {
public:
    NearExactBounds(uint64_t queryForm, const ScoringPolicy& policy);
    int Of(uint64_t unitForm) const { return bounds_[ProvenKinds(query_, unitForm)]; }
    // The highest value of a unit that differs at least in `kinds` (a bit per kind, as below).
    int AtMost(unsigned kinds) const { return caps_[kinds]; }
    uint64_t query() const { return query_; }

private:
    static constexpr uint64_t kHashMask = (uint64_t{1} << 21) - 1;
    // A bit per kind proven: 1 numbers, 2 punctuation, 4 letter case.
    static unsigned ProvenKinds(uint64_t a, uint64_t b) {
        const uint64_t differ = a ^ b;
        return ((differ & kHashMask) != 0) | ((differ >> 21 & kHashMask) != 0) << 1 | ((differ >> 42 & kHashMask) != 0) << 2;
    }
    friend Differences ProvenDifferences(uint64_t a, uint64_t b);

    friend class NearExactSummary;

    uint64_t query_;
    int bounds_[8];
    int caps_[8];
};

// What a run of units under one loose key holds, in brief: enough to pass over the whole run
// when none of its units can beat the matches kept. A filter of each hash part's values tells
// the kinds of difference that every unit of the run is proven to have.
class NearExactSummary {
public:
    void Add(uint64_t form, uint64_t recency, int64_t unit);
    // Kinds (NearExactBounds' bits) in which every unit of the run differs from the query.
    unsigned ProvenForAll(uint64_t queryForm) const;
    uint64_t maxRecency = 0;
    int64_t maxUnit = INT64_MIN;  // the largest unit id among those with maxRecency

private:
    static constexpr unsigned kFilterWords = 8;  // 512 bits a part: few false hits for a run of 64
    static bool Has(const uint64_t (&filter)[kFilterWords], uint64_t part) {
        return filter[part >> 6 & (kFilterWords - 1)] >> (part & 63) & 1;
    }
    static void Put(uint64_t (&filter)[kFilterWords], uint64_t part) {
        filter[part >> 6 & (kFilterWords - 1)] |= uint64_t{1} << (part & 63);
    }
    uint64_t numbers_[kFilterWords]{}, punctuation_[kFilterWords]{}, words_[kFilterWords]{};
};

}  // namespace corvane
