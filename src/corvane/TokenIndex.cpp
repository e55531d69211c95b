// The candidate index: inverted token lists with prefix filtering (see Scoring.h for the bound).
#include "corvane/TokenIndex.h"

#include <algorithm>
#include <limits>
#include <map>

#include "corvane/Lcs.h"
#include "corvane/QueryAligner.h"
#include "corvane/Scoring.h"

namespace corvane {
namespace {

// Token sequences longer than this are indexed by their first tokens only.
constexpr std::size_t kMaxIndexedTokens = std::numeric_limits<uint16_t>::max();
// A token list counts as long (worth leaving out of the counting pass) from this share of
// the memory's units, and never below kMinLongList units.
constexpr std::size_t kLongListShare = 32;
constexpr std::size_t kMinLongList = 256;

bool Better(const IndexHit& a, const IndexHit& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.recency != b.recency) return a.recency > b.recency;
    return a.unit > b.unit;
}

}  // namespace

uint64_t Vocabulary::HashOf(std::u32string_view key) {
    uint64_t hash = 0x9E3779B97F4A7C15ull ^ key.size();
    for (char32_t c : key) hash = (hash ^ c) * 0xFF51AFD7ED558CCDull;
    return hash ^ (hash >> 29);
}

std::size_t Vocabulary::SlotOf(std::u32string_view key, uint64_t hash) const {
    const std::size_t mask = table_.size() - 1;
    const uint64_t tag = hash >> 32;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint64_t entry = table_[at];
        if (entry == 0) return at;
        if ((entry >> 32) == tag && KeyOf(static_cast<uint32_t>(entry) - 1) == key) return at;
    }
}

void Vocabulary::Grow() {
    std::vector<uint64_t> old = std::move(table_);
    table_.assign(old.size() * 2, 0);
    const std::size_t mask = table_.size() - 1;
    for (uint64_t entry : old) {
        if (entry == 0) continue;
        std::size_t at = HashOf(KeyOf(static_cast<uint32_t>(entry) - 1)) & mask;
        while (table_[at] != 0) at = (at + 1) & mask;
        table_[at] = entry;
    }
}

uint32_t Vocabulary::Intern(std::u32string_view key) {
    const uint64_t hash = HashOf(key);
    std::size_t at = SlotOf(key, hash);
    if (table_[at] != 0) return static_cast<uint32_t>(table_[at]) - 1;
    const auto id = static_cast<uint32_t>(size());
    text_.append(key);
    offsets_.push_back(static_cast<uint32_t>(text_.size()));
    if ((size() + 1) * 2 > table_.size()) {  // keep the table at most half full
        Grow();
        at = SlotOf(key, hash);
    }
    table_[at] = ((hash >> 32) << 32) | (id + 1);
    return id;
}

uint32_t Vocabulary::Find(std::u32string_view key) const {
    const uint64_t entry = table_[SlotOf(key, HashOf(key))];
    return entry == 0 ? TokenIndex::kNotFound : static_cast<uint32_t>(entry) - 1;
}

// A query's tokens as ids; tokens the memory has never seen get ids above the vocabulary,
// with their keys kept here.
struct TokenIndex::QueryTokens {
    std::vector<uint32_t> ids;
    std::vector<uint32_t> sorted;
    std::vector<std::u32string> unknownKeys;  // id - vocabularySize
    uint32_t vocabularySize = 0;
};

void TokenIndex::Reserve(std::size_t units, std::size_t tokens) {
    slots_.reserve(units);
    lengths_.reserve(units);
    counts_.reserve(units);
    tokens_.reserve(tokens);
    sortedTokens_.reserve(tokens);
    slotOf_.reserve(units);
    byLooseHash_.reserve(units);
}

void TokenIndex::Add(UnitId unit, const std::vector<Token>& tokens, uint64_t looseHash, uint64_t recency) {
    std::vector<uint32_t> ids;
    for (std::size_t i = 0; i < tokens.size() && i < kMaxIndexedTokens; ++i) ids.push_back(vocabulary_.Intern(tokens[i].key));
    AddIds(unit, ids, looseHash, recency);
}

void TokenIndex::AddText(UnitId unit, std::string_view text, uint64_t recency) {
    thread_local std::vector<uint32_t> ids;
    ids.clear();
    LooseKeyHasher hasher;
    ForEachTokenKey(text, [&](TokenKind kind, std::u32string_view key) {
        hasher.Add(kind, key);
        if (ids.size() < kMaxIndexedTokens) ids.push_back(vocabulary_.Intern(key));
    });
    AddIds(unit, ids, hasher.Value(), recency);
}

void TokenIndex::AddIds(UnitId unit, const std::vector<uint32_t>& ids, uint64_t looseHash, uint64_t recency) {
    Remove(unit);
    Slot slot;
    slot.unit = unit;
    slot.offset = static_cast<uint32_t>(tokens_.size());
    slot.count = static_cast<uint16_t>(ids.size());
    slot.recency = recency;
    const auto slotIndex = static_cast<uint32_t>(slots_.size());
    tokens_.insert(tokens_.end(), ids.begin(), ids.end());
    sortedTokens_.insert(sortedTokens_.end(), ids.begin(), ids.end());
    std::sort(sortedTokens_.begin() + slot.offset, sortedTokens_.end());
    const std::size_t lengthClass = LengthClassOf(slot.count);
    if (bulk_) {
        for (std::size_t i = slot.offset; i < sortedTokens_.size(); ++i)
            pending_[lengthClass].emplace_back(sortedTokens_[i], slotIndex);
    } else {
        auto& lists = postings_[lengthClass];
        if (lists.size() < vocabulary_.size()) lists.resize(vocabulary_.size());
        for (std::size_t i = slot.offset; i < sortedTokens_.size(); ++i) lists[sortedTokens_[i]].push_back(slotIndex);
    }
    slots_.push_back(slot);
    lengths_.push_back(slot.count);
    counts_.push_back(0);
    slotOf_[unit] = slotIndex;
    byLooseHash_.emplace(looseHash, slotIndex);
}

void TokenIndex::EndBulk() {
    bulk_ = false;
    for (std::size_t c = 0; c < kLengthClasses; ++c) {
        auto& pending = pending_[c];
        auto& lists = postings_[c];
        if (lists.size() < vocabulary_.size()) lists.resize(vocabulary_.size());
        std::vector<uint32_t> added(vocabulary_.size(), 0);
        for (const auto& [token, slot] : pending) ++added[token];
        for (std::size_t token = 0; token < added.size(); ++token)
            if (added[token]) lists[token].reserve(lists[token].size() + added[token]);
        // Pending entries are in slot order, so every list stays ascending.
        for (const auto& [token, slot] : pending) lists[token].push_back(slot);
        pending.clear();
        pending.shrink_to_fit();
    }
}

void TokenIndex::Remove(UnitId unit) {
    auto it = slotOf_.find(unit);
    if (it == slotOf_.end()) return;
    // The slot stays in the lists (they are append-only) but is skipped from now on.
    slots_[it->second].alive = false;
    lengths_[it->second] = 0;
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

int TokenIndex::Score(QueryAligner& aligner, std::size_t n, const Slot& slot, int need) const {
    const std::size_t m = slot.count;
    const double allowed = MaximumDistance(n, m, need);
    const double distance = aligner.Distance(tokens_.data() + slot.offset, m, allowed);
    if (distance > allowed) return -1;
    return FuzzyScore(distance, n, m);
}

std::size_t TokenIndex::LengthClassOf(std::size_t tokens) {
    std::size_t lengthClass = 0;
    for (std::size_t limit = 4; tokens > limit && lengthClass + 1 < kLengthClasses; limit *= 2) ++lengthClass;
    return lengthClass;
}

std::size_t TokenIndex::LengthClassFloor(std::size_t lengthClass) {
    return lengthClass == 0 ? 0 : (std::size_t{4} << (lengthClass - 1)) + 1;
}

const std::vector<uint8_t>& TokenIndex::DenseCounts(uint32_t id) const {
    Dense& dense = dense_[id];
    dense.counts.resize(slots_.size(), 0);
    for (std::size_t c = 0; c < kLengthClasses; ++c) {
        if (id >= postings_[c].size()) continue;
        const std::vector<uint32_t>& list = postings_[c][id];
        for (; dense.seen[c] < list.size(); ++dense.seen[c]) {
            uint8_t& count = dense.counts[list[dense.seen[c]]];
            if (count < UINT8_MAX) ++count;
        }
    }
    return dense.counts;
}

std::vector<IndexHit> TokenIndex::FuzzySearch(const std::vector<Token>& query, int minimum, std::size_t limit,
                                              bool exhaustive) const {
    std::vector<IndexHit> hits;
    if (query.empty() || limit == 0 || minimum > kFuzzyCeiling) return hits;
    const QueryTokens q = Prepare(query);
    const std::size_t n = q.ids.size();
    struct Candidate {
        int bound;
        uint32_t slot;
    };
    std::vector<Candidate> candidates;
    const std::size_t needCommon = MinimumCommonTokens(n, minimum);
    if (exhaustive || needCommon == 0) {
        for (uint32_t i = 0; i < slots_.size(); ++i) {
            const Slot& slot = slots_[i];
            if (!slot.alive) continue;
            const int bound = FuzzyUpperBound(n, slot.count, CommonTokens(q, slot));
            if (bound >= minimum) candidates.push_back({bound, i});
        }
    } else {
        // Count shared tokens over the query's token lists, shortest first. The longest lists
        // are left out while a unit could still reach needCommon without them; their tokens
        // are then counted only for the units that remain.
        // Only units whose length lets them reach the minimum at all.
        const std::size_t longest = static_cast<std::size_t>(static_cast<double>(n) * 100.0 / minimum) + 1;
        std::vector<std::size_t> needShared(longest + 1, kNotFound);
        std::size_t shortest = kNotFound;
        for (std::size_t m = 0; m <= longest; ++m)
            for (std::size_t c = 0; c <= std::min(n, m); ++c)
                if (FuzzyUpperBound(n, m, c) >= minimum) {
                    needShared[m] = c;
                    shortest = std::min(shortest, m);
                    break;
                }
        std::vector<std::size_t> classes;
        for (std::size_t c = 0; c < kLengthClasses; ++c) {
            const std::size_t floor = LengthClassFloor(c);
            const std::size_t ceiling = c + 1 < kLengthClasses ? LengthClassFloor(c + 1) - 1 : SIZE_MAX;
            if (shortest != kNotFound && floor <= longest && ceiling >= shortest) classes.push_back(c);
        }
        struct Group {
            uint32_t id;
            std::size_t multiplicity;
            std::size_t frequency;  // entries in the lists that will be read
        };
        std::vector<Group> groups;
        for (std::size_t i = 0; i < q.sorted.size();) {
            std::size_t j = i;
            while (j < q.sorted.size() && q.sorted[j] == q.sorted[i]) ++j;
            const uint32_t id = q.sorted[i];
            std::size_t frequency = 0;
            for (std::size_t c : classes)
                if (id < postings_[c].size()) frequency += postings_[c][id].size();
            groups.push_back({id, j - i, frequency});
            i = j;
        }
        // Leave out the lists that save the most reading while a unit could still reach
        // needCommon without them: a small knapsack over the long lists, capacity needCommon - 1.
        const std::size_t longList = std::max<std::size_t>(kMinLongList, slots_.size() / kLongListShare);
        const std::size_t capacity = needCommon - 1;
        std::vector<std::vector<std::size_t>> saved(groups.size() + 1, std::vector<std::size_t>(capacity + 1, 0));
        for (std::size_t g = 0; g < groups.size(); ++g)
            for (std::size_t c = 0; c <= capacity; ++c) {
                saved[g + 1][c] = saved[g][c];
                if (groups[g].frequency >= longList && groups[g].multiplicity <= c)
                    saved[g + 1][c] = std::max(saved[g + 1][c], saved[g][c - groups[g].multiplicity] + groups[g].frequency);
            }
        std::vector<bool> out(groups.size(), false);
        std::size_t leftOut = 0;
        for (std::size_t g = groups.size(), c = capacity; g > 0; --g) {
            if (saved[g][c] != saved[g - 1][c]) {
                out[g - 1] = true;
                leftOut += groups[g - 1].multiplicity;
                c -= groups[g - 1].multiplicity;
            }
        }
        std::vector<std::pair<const std::vector<uint8_t>*, std::size_t>> leftOutCounts;
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (out[g]) leftOutCounts.emplace_back(&DenseCounts(groups[g].id), groups[g].multiplicity);
        std::vector<uint32_t> touched;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (out[g]) continue;
            const Group& group = groups[g];
            for (std::size_t c : classes) {
                if (group.id >= postings_[c].size()) continue;
                uint32_t previous = kNotFound;
                std::size_t run = 0;
                for (uint32_t slot : postings_[c][group.id]) {
                    run = slot == previous ? run + 1 : 1;
                    previous = slot;
                    if (run > group.multiplicity) continue;
                    if (counts_[slot]++ == 0) touched.push_back(slot);
                }
            }
        }
        for (uint32_t slotIndex : touched) {
            std::size_t shared = counts_[slotIndex];
            counts_[slotIndex] = 0;
            const std::size_t length = lengths_[slotIndex];  // 0 for a removed unit
            if (length == 0 || length > longest) continue;
            const std::size_t need = needShared[length];
            if (need == kNotFound || shared + std::min<std::size_t>(leftOut, length - shared) < need) continue;
            for (const auto& [counts, multiplicity] : leftOutCounts)
                shared += std::min<std::size_t>((*counts)[slotIndex], multiplicity);
            if (shared < need) continue;
            candidates.push_back({FuzzyUpperBound(n, length, shared), slotIndex});
        }
    }
    // Exact values, best bound first (buckets by bound), only while a candidate can still enter
    // the best `limit`. Before the edit distance, the longest common subsequence tightens the
    // bound (order counts in an alignment) at a fraction of its cost.
    std::vector<std::vector<uint32_t>> buckets(kFuzzyCeiling + 1);
    for (const Candidate& c : candidates) buckets[static_cast<std::size_t>(c.bound)].push_back(c.slot);
    const LcsCounter lcs(q.ids);
    QueryAligner aligner(q.ids, [&](uint32_t id) -> std::u32string_view {
        return id < q.vocabularySize ? vocabulary_.KeyOf(id) : std::u32string_view(q.unknownKeys[id - q.vocabularySize]);
    });
    auto worse = [](const IndexHit& a, const IndexHit& b) { return Better(a, b); };  // heap top = worst kept
    for (int bound = kFuzzyCeiling; bound >= minimum; --bound) {
        if (hits.size() == limit && !exhaustive && bound < hits.front().score) break;
        for (uint32_t slotIndex : buckets[static_cast<std::size_t>(bound)]) {
            const bool full = hits.size() == limit;
            const int need = full && !exhaustive ? hits.front().score : minimum;
            const Slot& slot = slots_[slotIndex];
            if (FuzzyUpperBound(n, slot.count, lcs.Length(tokens_.data() + slot.offset, slot.count)) < need) continue;
            const int score = Score(aligner, n, slot, need);
            if (score < minimum) continue;
            const IndexHit hit{slot.unit, score, slot.recency};
            if (!full) {
                hits.push_back(hit);
                std::push_heap(hits.begin(), hits.end(), worse);
            } else if (Better(hit, hits.front())) {
                std::pop_heap(hits.begin(), hits.end(), worse);
                hits.back() = hit;
                std::push_heap(hits.begin(), hits.end(), worse);
            }
        }
    }
    std::sort(hits.begin(), hits.end(), Better);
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
    auto frequencyOf = [&](uint32_t id) {
        std::size_t total = 0;
        for (const auto& lists : postings_)
            if (id < lists.size()) total += lists[id].size();
        return total;
    };
    uint32_t rarest = ids[0];
    for (uint32_t id : ids)
        if (frequencyOf(id) < frequencyOf(rarest)) rarest = id;
    for (const auto& lists : postings_) {
        if (rarest >= lists.size()) continue;
        uint32_t previous = kNotFound;
        for (uint32_t slotIndex : lists[rarest]) {
            if (slotIndex == previous) continue;
            previous = slotIndex;
            const Slot& slot = slots_[slotIndex];
            if (!slot.alive || slot.count < ids.size()) continue;
            const uint32_t* begin = tokens_.data() + slot.offset;
            const uint32_t* end = begin + slot.count;
            if (std::search(begin, end, ids.begin(), ids.end()) != end) hits.push_back({slot.unit, slot.count, slot.recency});
        }
    }
    return hits;
}

}  // namespace corvane
