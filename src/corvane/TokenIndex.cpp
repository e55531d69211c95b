// The candidate index: inverted token lists with prefix filtering (see Scoring.h for the bound).
#include "corvane/TokenIndex.h"

#include <algorithm>
#include <limits>
#include <map>

#include "corvane/Scoring.h"

namespace corvane {
namespace {

// Token sequences longer than this are indexed by their first tokens only.
constexpr std::size_t kMaxIndexedTokens = std::numeric_limits<uint16_t>::max();

bool Better(const IndexHit& a, const IndexHit& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.recency != b.recency) return a.recency > b.recency;
    return a.unit > b.unit;
}

}  // namespace

uint32_t Vocabulary::Intern(const std::u32string& key) {
    auto [it, inserted] = ids_.try_emplace(key, static_cast<uint32_t>(keys_.size()));
    if (inserted) keys_.push_back(key);
    return it->second;
}

uint32_t Vocabulary::Find(const std::u32string& key) const {
    auto it = ids_.find(key);
    return it == ids_.end() ? TokenIndex::kNotFound : it->second;
}

// A query's tokens as ids; tokens the memory has never seen get ids above the vocabulary,
// with their keys kept here.
struct TokenIndex::QueryTokens {
    std::vector<uint32_t> ids;
    std::vector<uint32_t> sorted;
    std::vector<std::u32string> unknownKeys;  // id - vocabularySize
    uint32_t vocabularySize = 0;
    mutable std::unordered_map<uint64_t, double> costs;  // memo of replacement costs
};

void TokenIndex::Reserve(std::size_t units, std::size_t tokens) {
    slots_.reserve(units);
    tokens_.reserve(tokens);
    sortedTokens_.reserve(tokens);
    slotOf_.reserve(units);
    byLooseHash_.reserve(units);
}

void TokenIndex::Add(UnitId unit, const std::vector<Token>& tokens, uint64_t looseHash, uint64_t recency) {
    Remove(unit);
    Slot slot;
    slot.unit = unit;
    slot.offset = static_cast<uint32_t>(tokens_.size());
    slot.count = static_cast<uint16_t>(std::min(tokens.size(), kMaxIndexedTokens));
    slot.recency = recency;
    const auto slotIndex = static_cast<uint32_t>(slots_.size());
    for (std::size_t i = 0; i < slot.count; ++i) tokens_.push_back(vocabulary_.Intern(tokens[i].key));
    sortedTokens_.insert(sortedTokens_.end(), tokens_.begin() + slot.offset, tokens_.end());
    std::sort(sortedTokens_.begin() + slot.offset, sortedTokens_.end());
    if (postings_.size() < vocabulary_.size()) postings_.resize(vocabulary_.size());
    for (std::size_t i = slot.offset; i < sortedTokens_.size(); ++i) postings_[sortedTokens_[i]].push_back(slotIndex);
    slots_.push_back(slot);
    counts_.push_back(0);
    slotOf_[unit] = slotIndex;
    byLooseHash_.emplace(looseHash, slotIndex);
}

void TokenIndex::Remove(UnitId unit) {
    auto it = slotOf_.find(unit);
    if (it == slotOf_.end()) return;
    // The slot stays in the lists (they are append-only) but is skipped from now on.
    slots_[it->second].alive = false;
    slotOf_.erase(it);
}

void TokenIndex::SetRecency(UnitId unit, uint64_t recency) {
    if (auto it = slotOf_.find(unit); it != slotOf_.end()) slots_[it->second].recency = recency;
}

std::vector<UnitId> TokenIndex::NearExactCandidates(uint64_t looseHash) const {
    std::vector<UnitId> units;
    auto [first, last] = byLooseHash_.equal_range(looseHash);
    for (auto it = first; it != last; ++it)
        if (slots_[it->second].alive) units.push_back(slots_[it->second].unit);
    return units;
}

TokenIndex::QueryTokens TokenIndex::Prepare(const std::vector<Token>& query) const {
    QueryTokens q;
    q.vocabularySize = static_cast<uint32_t>(vocabulary_.size());
    std::map<std::u32string, uint32_t> unknown;
    for (std::size_t i = 0; i < query.size() && i < kMaxIndexedTokens; ++i) {
        uint32_t id = vocabulary_.Find(query[i].key);
        if (id == kNotFound) {
            auto [it, inserted] = unknown.try_emplace(query[i].key, q.vocabularySize + unknown.size());
            if (inserted) q.unknownKeys.push_back(query[i].key);
            id = it->second;
        }
        q.ids.push_back(id);
    }
    q.sorted = q.ids;
    std::sort(q.sorted.begin(), q.sorted.end());
    return q;
}

std::size_t TokenIndex::CommonTokens(const QueryTokens& query, const Slot& slot) const {
    const uint32_t* a = query.sorted.data();
    const uint32_t* aEnd = a + query.sorted.size();
    const uint32_t* b = sortedTokens_.data() + slot.offset;
    const uint32_t* bEnd = b + slot.count;
    std::size_t common = 0;
    while (a != aEnd && b != bEnd) {
        if (*a < *b) ++a;
        else if (*b < *a) ++b;
        else {
            ++common;
            ++a;
            ++b;
        }
    }
    return common;
}

int TokenIndex::Score(const QueryTokens& query, const Slot& slot, int minimum) const {
    const std::size_t n = query.ids.size();
    const std::size_t m = slot.count;
    if (FuzzyUpperBound(n, m, std::min(n, m)) < minimum) return -1;
    if (FuzzyUpperBound(n, m, CommonTokens(query, slot)) < minimum) return -1;
    auto keyOf = [&](uint32_t id) -> const std::u32string& {
        return id < query.vocabularySize ? vocabulary_.KeyOf(id) : query.unknownKeys[id - query.vocabularySize];
    };
    auto cost = [&](uint32_t a, uint32_t b) {
        const uint64_t memoKey = (static_cast<uint64_t>(a) << 32) | b;
        auto [it, inserted] = query.costs.try_emplace(memoKey, 0.0);
        if (inserted) it->second = SubstitutionCost(keyOf(a), keyOf(b));
        return it->second;
    };
    const double distance = TokenDistance(query.ids.data(), n, tokens_.data() + slot.offset, m, cost);
    return FuzzyScore(distance, n, m);
}

std::vector<IndexHit> TokenIndex::FuzzySearch(const std::vector<Token>& query, int minimum, std::size_t limit,
                                              bool exhaustive) const {
    std::vector<IndexHit> hits;
    if (query.empty() || limit == 0 || minimum > kFuzzyCeiling) return hits;
    const QueryTokens q = Prepare(query);
    const std::size_t n = q.ids.size();
    auto consider = [&](const Slot& slot) {
        if (!slot.alive) return;
        const int score = Score(q, slot, minimum);
        if (score >= minimum) hits.push_back({slot.unit, score, slot.recency});
    };
    const std::size_t needCommon = MinimumCommonTokens(n, minimum);
    if (exhaustive || needCommon == 0) {
        for (const Slot& slot : slots_) consider(slot);
    } else {
        // Prefix filter: a unit sharing fewer than needCommon tokens cannot qualify, so every
        // qualifying unit holds one of the query's n - needCommon + 1 rarest token occurrences.
        struct Group {
            uint32_t id;
            std::size_t multiplicity;
            std::size_t frequency;
        };
        std::vector<Group> groups;
        for (std::size_t i = 0; i < q.sorted.size();) {
            std::size_t j = i;
            while (j < q.sorted.size() && q.sorted[j] == q.sorted[i]) ++j;
            const uint32_t id = q.sorted[i];
            const std::size_t frequency = id < postings_.size() ? postings_[id].size() : 0;
            groups.push_back({id, j - i, frequency});
            i = j;
        }
        std::sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) { return a.frequency < b.frequency; });
        std::size_t prefix = n - needCommon + 1;
        std::vector<uint32_t> touched;
        for (const Group& group : groups) {
            if (prefix == 0) break;
            const std::size_t taken = std::min(group.multiplicity, prefix);
            prefix -= taken;
            if (group.id >= postings_.size()) continue;
            const std::vector<uint32_t>& list = postings_[group.id];
            uint32_t previous = kNotFound;
            std::size_t run = 0;
            for (uint32_t slot : list) {
                run = slot == previous ? run + 1 : 1;
                previous = slot;
                if (run > taken) continue;
                if (counts_[slot]++ == 0) touched.push_back(slot);
            }
        }
        const std::size_t outsidePrefix = needCommon - 1;
        for (uint32_t slotIndex : touched) {
            const Slot& slot = slots_[slotIndex];
            const std::size_t sharedInPrefix = counts_[slotIndex];
            counts_[slotIndex] = 0;
            if (FuzzyUpperBound(n, slot.count, sharedInPrefix + outsidePrefix) < minimum) continue;
            consider(slot);
        }
    }
    const std::size_t keep = std::min(limit, hits.size());
    std::partial_sort(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(keep), hits.end(), Better);
    hits.resize(keep);
    return hits;
}

std::vector<PhraseHit> TokenIndex::FindPhrase(const std::vector<Token>& phrase) const {
    std::vector<PhraseHit> hits;
    if (phrase.empty()) return hits;
    std::vector<uint32_t> ids;
    for (const Token& token : phrase) {
        const uint32_t id = vocabulary_.Find(token.key);
        if (id == kNotFound) return hits;
        ids.push_back(id);
    }
    uint32_t rarest = ids[0];
    for (uint32_t id : ids)
        if (postings_[id].size() < postings_[rarest].size()) rarest = id;
    uint32_t previous = kNotFound;
    for (uint32_t slotIndex : postings_[rarest]) {
        if (slotIndex == previous) continue;
        previous = slotIndex;
        const Slot& slot = slots_[slotIndex];
        if (!slot.alive || slot.count < ids.size()) continue;
        const uint32_t* begin = tokens_.data() + slot.offset;
        const uint32_t* end = begin + slot.count;
        if (std::search(begin, end, ids.begin(), ids.end()) != end) hits.push_back({slot.unit, slot.count, slot.recency});
    }
    return hits;
}

}  // namespace corvane
