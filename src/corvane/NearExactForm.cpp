// Near-exact forms: three 21-bit hashes and a flag packed into one word.
#include "corvane/NearExactForm.h"

#include <algorithm>

#include "corvane/Text.h"

namespace corvane {
namespace {

constexpr unsigned kHashBits = 21;
constexpr uint64_t kHashMask = (uint64_t{1} << kHashBits) - 1;
constexpr unsigned kPunctuationShift = kHashBits;
constexpr unsigned kWordsShift = 2 * kHashBits;
constexpr uint64_t kFnvPrime = 1099511628211ull;
constexpr uint64_t kFnvBasis = 14695981039346656037ull;
// Between tokens, so that "1 23" and "12 3" hash apart; no code point has this value.
constexpr char32_t kTokenEnd = 0x110000;

void Mix(uint64_t& hash, std::u32string_view text) {
    if (hash == 0) hash = kFnvBasis;
    for (char32_t c : text) hash = (hash ^ c) * kFnvPrime;
    hash = (hash ^ kTokenEnd) * kFnvPrime;
}

bool IsAscii(std::u32string_view text) {
    for (char32_t c : text)
        if (c >= 0x80) return false;
    return true;
}

uint64_t Fold(uint64_t hash) { return (hash ^ (hash >> 21) ^ (hash >> 42)) & kHashMask; }

}  // namespace

void NearExactFormHasher::Add(TokenKind kind, std::u32string_view text, std::u32string_view key) {
    switch (kind) {
    case TokenKind::Number: Mix(numbers_, key); return;
    case TokenKind::Punctuation: Mix(punctuation_, key); return;
    case TokenKind::Word:
    case TokenKind::Placeholder:
        // In composed form, which is what a near-exact comparison compares (ASCII is its own).
        if (IsAscii(text)) Mix(words_, text);
        else Mix(words_, ComposeText(text));
        return;
    }
}

uint64_t NearExactFormHasher::Value() const {
    return Fold(numbers_) | Fold(punctuation_) << kPunctuationShift | Fold(words_) << kWordsShift;
}

NearExactKeys NearExactKeysOfText(std::string_view utf8) {
    LooseKeyHasher loose;
    NearExactFormHasher form;
    ForEachTokenTextAndKey(utf8, [&](TokenKind kind, std::u32string_view text, std::u32string_view key) {
        loose.Add(kind, key);
        form.Add(kind, text, key);
    });
    return {loose.Value(), form.Value()};
}

Differences ProvenDifferences(uint64_t a, uint64_t b) {
    static_assert(kHashBits == 21, "NearExactBounds reads the same layout");
    // Keys are a function of the text: other keys are other texts. With the same loose key, words
    // written otherwise differ in case (or form) alone.
    const unsigned kinds = NearExactBounds::ProvenKinds(a, b);
    Differences d;
    d.numbers = kinds & 1;
    d.punctuation = kinds & 2;
    d.letterCase = kinds & 4;
    return d;
}

NearExactBounds::NearExactBounds(uint64_t queryForm, const ScoringPolicy& policy) : query_(queryForm) {
    for (unsigned kinds = 0; kinds < 8; ++kinds) {
        Differences d;
        d.numbers = kinds & 1;
        d.punctuation = kinds & 2;
        d.letterCase = kinds & 4;
        bounds_[kinds] = NearExactScore(d, policy);
    }
    for (unsigned kinds = 0; kinds < 8; ++kinds) {
        caps_[kinds] = bounds_[kinds];
        for (unsigned more = 0; more < 8; ++more)
            if ((more & kinds) == kinds) caps_[kinds] = std::max(caps_[kinds], bounds_[more]);
    }
}

void NearExactSummary::Add(uint64_t form, uint64_t recency, int64_t unit) {
    if (recency > maxRecency || (recency == maxRecency && unit > maxUnit)) {
        maxRecency = recency;
        maxUnit = unit;
    }
    Put(numbers_, form & kHashMask);
    Put(punctuation_, form >> kPunctuationShift & kHashMask);
    Put(words_, form >> kWordsShift & kHashMask);
}

unsigned NearExactSummary::ProvenForAll(uint64_t queryForm) const {
    unsigned kinds = 0;
    if (!Has(numbers_, queryForm & kHashMask)) kinds |= 1;
    if (!Has(punctuation_, queryForm >> kPunctuationShift & kHashMask)) kinds |= 2;
    if (!Has(words_, queryForm >> kWordsShift & kHashMask)) kinds |= 4;
    return kinds;
}

}  // namespace corvane
