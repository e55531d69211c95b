// Keys and candidate questions for stores that search where the units are.
#include "corvane/CandidateKeys.h"

#include "corvane/NearExactForm.h"
#include "corvane/Scoring.h"

namespace corvane {

int64_t WordKey(std::u32string_view foldedKey) {
    // FNV-1a over the code points, then mixed: never change it, stored keys depend on it.
    uint64_t hash = 0xCBF29CE484222325ull;
    for (char32_t c : foldedKey) {
        for (int shift = 0; shift < 32; shift += 8) {
            hash ^= (static_cast<uint32_t>(c) >> shift) & 0xFF;
            hash *= 0x100000001B3ull;
        }
    }
    hash ^= hash >> 31;
    hash *= 0x7FB5D329728EA185ull;
    hash ^= hash >> 27;
    return static_cast<int64_t>(hash);
}

std::vector<int64_t> WordKeysOf(const std::vector<Token>& tokens) {
    std::vector<int64_t> keys;
    for (const Token& token : tokens)
        if (!IsMark(token.kind)) keys.push_back(WordKey(token.key));
    return keys;
}

namespace {

std::vector<int64_t> WordKeysOfText(std::string_view text) {
    std::vector<int64_t> keys;
    ForEachTokenKey(text, [&](TokenKind kind, std::u32string_view key) {
        if (!IsMark(kind)) keys.push_back(WordKey(key));
    });
    return keys;
}

}  // namespace

UnitKeys KeysOfUnit(const UnitRecord& unit) {
    UnitKeys keys;
    keys.sourceWords = WordKeysOfText(unit.source.text);
    keys.targetWords = WordKeysOfText(unit.target.text);
    const NearExactKeys nearExact = NearExactKeysOfText(unit.source.text);
    keys.looseKey = static_cast<int64_t>(nearExact.loose);
    keys.form = static_cast<int64_t>(nearExact.form);
    return keys;
}

CandidateQuery FuzzyCandidates(const std::vector<Token>& tokens, int minimum) {
    CandidateQuery query;
    query.fuzzy = true;
    query.words = WordKeysOf(tokens);
    const std::size_t n = query.words.size();
    const std::size_t marks = tokens.size() - n;
    // Longer units cannot reach the minimum even holding every word: m words against n leave
    // m - n inserted (the same window the memory's own index uses). A unit with as many marks
    // as the query is the best case of every length (Scoring.h).
    const std::size_t longest = static_cast<std::size_t>(static_cast<double>(n) * 100.0 / std::max(minimum, 1)) + 1;
    bool any = false;
    for (std::size_t m = 0; m <= longest; ++m) {
        const std::size_t most = std::min(n, m);
        if (FuzzyUpperBound(n, m, most, marks, marks) < minimum) {
            if (any) query.need.push_back(most + 1);  // none of this length can: more than it may hold
            continue;
        }
        // The bound never falls as more words are shared: the fewest that reach it, by halving.
        std::size_t low = 0, high = most;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (FuzzyUpperBound(n, m, middle, marks, marks) >= minimum) high = middle;
            else low = middle + 1;
        }
        if (!any) query.shortest = m;
        any = true;
        query.need.push_back(low);
    }
    // Lengths past the last that can reach the minimum are not asked for.
    while (!query.need.empty() && query.need.back() > std::min(n, query.shortest + query.need.size() - 1))
        query.need.pop_back();
    if (!any) query.fuzzy = false;
    return query;
}

CandidateQuery SameKeyCandidates(std::string_view text) {
    CandidateQuery query;
    query.byLooseKey = true;
    query.looseKey = static_cast<int64_t>(NearExactKeysOfText(text).loose);
    return query;
}

CandidateQuery SameFormCandidates(std::string_view text) {
    const NearExactKeys keys = NearExactKeysOfText(text);
    CandidateQuery query;
    query.byLooseKey = true;
    query.looseKey = static_cast<int64_t>(keys.loose);
    query.byForm = true;
    query.form = static_cast<int64_t>(keys.form);
    return query;
}

}  // namespace corvane
