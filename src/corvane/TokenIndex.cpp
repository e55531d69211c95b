// The candidate index: inverted token lists with prefix filtering (see Scoring.h for the bound).
#include "corvane/TokenIndex.h"

#include <algorithm>
#include <limits>
#include <map>

#include "corvane/IndexImage.h"
#include "corvane/Lcs.h"
#include "corvane/QueryAligner.h"
#include "corvane/ValueBound.h"
#include "corvane/Scoring.h"

namespace corvane {
namespace {

// Token sequences longer than this are indexed by their first tokens only.
constexpr std::size_t kMaxIndexedTokens = std::numeric_limits<uint16_t>::max();
// A token list counts as long (worth leaving out of the counting pass) from this share of
// the memory's units, and never below kMinLongList units.
constexpr std::size_t kLongListShare = 128;
constexpr std::size_t kMinLongList = 256;
// Slots counted at a time; a window's counts (two bytes each) and the left-out tokens' counts
// (one byte each) fit the core's own cache.
constexpr std::size_t kWindowSlots = 16384;
// Candidates whose tokens are fetched ahead of their turn.
constexpr std::size_t kPrefetchAhead = 8;
constexpr std::size_t kWordBits = 64;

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
    std::vector<uint32_t> ids;    // the words, in order
    std::vector<uint32_t> marks;  // the marks, in order
    std::vector<uint32_t> sorted;  // the words, sorted
    std::vector<std::u32string> unknownKeys;  // id - vocabularySize
    std::vector<std::size_t> keyLengths;      // per word, in code points
    uint32_t vocabularySize = 0;
};

void TokenIndex::Reserve(std::size_t units, std::size_t tokens) {
    slots_.reserve(units);
    lengths_.reserve(units);
    markCounts_.reserve(units);
    offsets_.reserve(units);
    tokens_.reserve(tokens);
    sortedTokens_.reserve(tokens);
    slotOf_.Reserve(units);
    nearExact_.reserve(units);
    byLooseKey_.Reserve(units);
    byForm_.Reserve(units);
}

uint32_t TokenIndex::Intern(TokenKind kind, std::u32string_view key) {
    const uint32_t id = vocabulary_.Intern(key);
    // A key is a mark or a word whatever text it came from: marks are never letters or digits.
    if (id == isMark_.size()) isMark_.push_back(IsMark(kind) ? 1 : 0);
    return id;
}

void TokenIndex::Add(UnitId unit, const std::vector<Token>& tokens, uint64_t looseHash, uint64_t recency) {
    std::vector<uint32_t> ids;
    NearExactFormHasher form;
    for (const Token& token : tokens) form.Add(token.kind, token.text, token.key);
    for (std::size_t i = 0; i < tokens.size() && i < kMaxIndexedTokens; ++i) ids.push_back(Intern(tokens[i].kind, tokens[i].key));
    AddIds(unit, ids, {looseHash, form.Value()}, recency);
}

void TokenIndex::AddText(UnitId unit, std::string_view text, uint64_t recency) {
    thread_local std::vector<uint32_t> ids;
    ids.clear();
    LooseKeyHasher loose;
    NearExactFormHasher form;
    ForEachTokenTextAndKey(text, [&](TokenKind kind, std::u32string_view written, std::u32string_view key) {
        loose.Add(kind, key);
        form.Add(kind, written, key);
        if (ids.size() < kMaxIndexedTokens) ids.push_back(Intern(kind, key));
    });
    AddIds(unit, ids, {loose.Value(), form.Value()}, recency);
}

void TokenIndex::AddIds(UnitId unit, const std::vector<uint32_t>& ids, const NearExactKeys& keys, uint64_t recency) {
    Slot slot;
    slot.offset = static_cast<uint32_t>(tokens_.size());
    slot.count = static_cast<uint16_t>(ids.size());
    const auto slotIndex = static_cast<uint32_t>(slots_.size());
    tokens_.insert(tokens_.end(), ids.begin(), ids.end());
    sortedTokens_.insert(sortedTokens_.end(), ids.begin(), ids.end());
    std::sort(sortedTokens_.begin() + slot.offset, sortedTokens_.end());
    const auto words = static_cast<uint16_t>(std::count_if(ids.begin(), ids.end(), [&](uint32_t id) { return !isMark_[id]; }));
    const std::size_t lengthClass = LengthClassOf(words);
    // Only words have lists: a search counts shared words.
    if (bulk_) {
        for (std::size_t i = slot.offset; i < sortedTokens_.size(); ++i)
            if (!isMark_[sortedTokens_[i]]) pending_[lengthClass].emplace_back(sortedTokens_[i], slotIndex);
    } else {
        auto& lists = postings_[lengthClass];
        if (lists.size() < vocabulary_.size()) lists.resize(vocabulary_.size());
        for (std::size_t i = slot.offset; i < sortedTokens_.size(); ++i)
            if (!isMark_[sortedTokens_[i]]) lists[sortedTokens_[i]].push_back(slotIndex);
    }
    slots_.push_back(slot);
    lengths_.push_back(words);
    markCounts_.push_back(static_cast<uint16_t>(ids.size() - words));
    offsets_.push_back(slot.offset);
    // A unit added again replaces its old slot, which stays in the lists but is skipped from now on.
    if (const uint32_t replaced = slotOf_.Put(unit, slotIndex); replaced != UnitSlotMap::kNone) {
        MarkRemoved(replaced);
    }
    nearExact_.push_back({keys.form, recency, unit});
    if (const SlotChains::Placement placed = byLooseKey_.Add(keys.loose, slotIndex); placed.list != SlotChains::kNoList) {
        if (placed.list >= nearExactRuns_.size()) nearExactRuns_.resize(std::size_t{placed.list} + 1);
        std::vector<NearExactSummary>& runs = nearExactRuns_[placed.list];
        const auto summarize = [&](std::size_t position, uint32_t slot) {
            if (position / kNearExactRun >= runs.size()) runs.emplace_back();
            const NearExactCandidate& entry = nearExact_[slot];
            runs[position / kNearExactRun].Add(entry.form, entry.recency & ~kRemoved, entry.unit);
        };
        if (placed.position == 1) summarize(0, byLooseKey_.List(placed.list)[0]);  // the key's first slot, listed now
        summarize(placed.position, slotIndex);
    }
    byForm_.Add(FormKeyOf(keys), slotIndex);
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
    MakeLongListsDense();
}

void TokenIndex::MakeLongListsDense() const {
    // The first searches of a session should cost what later ones do: the bit sets that stand in
    // for the longest lists are made now, while the memory opens, not by whichever search first
    // needs each.
    std::vector<std::size_t> total(vocabulary_.size(), 0);
    for (const auto& lists : postings_)
        for (std::size_t token = 0; token < lists.size(); ++token) total[token] += lists[token].size();
    for (std::size_t token = 0; token < total.size(); ++token)
        if (total[token] >= LongList() && !isMark_[token]) PresenceOf(static_cast<uint32_t>(token));
}

void TokenIndex::Remove(UnitId unit) {
    const uint32_t slotIndex = slotOf_.Find(unit);
    if (slotIndex == UnitSlotMap::kNone) return;
    // The slot stays in the lists (they are append-only) but is skipped from now on.
    MarkRemoved(slotIndex);
    slotOf_.Erase(unit);
}

void TokenIndex::MarkRemoved(uint32_t slot) {
    slots_[slot].alive = false;
    lengths_[slot] = 0;
    nearExact_[slot].recency |= kRemoved;
}

std::vector<UnitId> TokenIndex::SameFormCandidates(const NearExactKeys& keys) const {
    std::vector<UnitId> units;
    byForm_.ForEach(FormKeyOf(keys), [&](uint32_t slotIndex) {
        if (slots_[slotIndex].alive && nearExact_[slotIndex].form == keys.form) units.push_back(UnitOf(slotIndex));
    });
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
        if (IsMark(query[i].kind)) {
            q.marks.push_back(id);
            continue;
        }
        q.ids.push_back(id);
        q.keyLengths.push_back(query[i].key.size());
    }
    q.sorted = q.ids;
    std::sort(q.sorted.begin(), q.sorted.end());
    return q;
}

struct TokenIndex::Aligners {
    QueryAligner words;
    QueryAligner marks;
};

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

int TokenIndex::Score(const QueryTokens& q, Aligners& aligners, const uint32_t* tokens, std::size_t m, int need) const {
    thread_local std::vector<uint32_t> words, marks;
    words.clear();
    marks.clear();
    for (std::size_t k = 0; k < m; ++k) (isMark_[tokens[k]] ? marks : words).push_back(tokens[k]);
    const double weight = ComparisonWeight(q.ids.size(), words.size(), q.marks.size(), marks.size());
    const double allowed = MaximumDistance(weight, need);
    // The marks first (few, and cheap): what they cost leaves the words' budget.
    const double markLimit = allowed / kMarkWeight;
    const double markDistance = aligners.marks.Distance(marks.data(), marks.size(), markLimit);
    if (markDistance > markLimit) return -1;
    const double wordsAllowed = allowed - kMarkWeight * markDistance;
    const double wordDistance = aligners.words.Distance(words.data(), words.size(), wordsAllowed);
    if (wordDistance > wordsAllowed) return -1;
    return FuzzyScore(wordDistance + kMarkWeight * markDistance, weight);
}

std::u32string_view TokenIndex::KeyOf(const QueryTokens& q, uint32_t id) const {
    return id < q.vocabularySize ? vocabulary_.KeyOf(id) : std::u32string_view(q.unknownKeys[id - q.vocabularySize]);
}

std::size_t TokenIndex::LengthClassOf(std::size_t tokens) {
    return static_cast<std::size_t>(std::upper_bound(kClassFloors.begin(), kClassFloors.end(), tokens) - kClassFloors.begin()) - 1;
}

std::size_t TokenIndex::LengthClassFloor(std::size_t lengthClass) { return kClassFloors[lengthClass]; }

std::size_t TokenIndex::LongList() const { return std::max<std::size_t>(kMinLongList, slots_.size() / kLongListShare); }

const uint64_t* TokenIndex::PresenceOf(uint32_t id) const {
    Dense& dense = dense_[id];
    dense.present.resize((slots_.size() + kWordBits - 1) / kWordBits, 0);
    for (std::size_t c = 0; c < kLengthClasses; ++c) {
        if (id >= postings_[c].size()) continue;
        const std::vector<uint32_t>& list = postings_[c][id];
        for (; dense.presentSeen[c] < list.size(); ++dense.presentSeen[c]) {
            const uint32_t slot = list[dense.presentSeen[c]];
            dense.present[slot / kWordBits] |= uint64_t{1} << (slot % kWordBits);
        }
    }
    return dense.present.data();
}

const uint8_t* TokenIndex::CountsOf(uint32_t id) const {
    Dense& dense = dense_[id];
    dense.counts.resize(slots_.size(), 0);
    for (std::size_t c = 0; c < kLengthClasses; ++c) {
        if (id >= postings_[c].size()) continue;
        const std::vector<uint32_t>& list = postings_[c][id];
        for (; dense.countsSeen[c] < list.size(); ++dense.countsSeen[c]) {
            uint8_t& count = dense.counts[list[dense.countsSeen[c]]];
            if (count < UINT8_MAX) ++count;
        }
    }
    return dense.counts.data();
}

std::vector<IndexHit> TokenIndex::FuzzySearch(const std::vector<Token>& query, int minimum, std::size_t limit,
                                              bool exhaustive) const {
    if (query.empty() || limit == 0 || minimum > kFuzzyCeiling) return {};
    // A low minimum lets nearly every unit that shares a common word through the bounds. When a
    // search at a higher one already fills the list, no unit below it can enter: those are the
    // best matches at the low minimum too, found through the tighter bounds.
    for (const int tier : kSearchTiers) {
        if (exhaustive || tier <= minimum) break;
        std::vector<IndexHit> hits = FuzzySearchAtLeast(query, tier, limit, false);
        if (hits.size() == limit) return hits;
    }
    return FuzzySearchAtLeast(query, minimum, limit, exhaustive);
}

std::vector<IndexHit> TokenIndex::FuzzySearchAtLeast(const std::vector<Token>& query, int minimum, std::size_t limit,
                                                     bool exhaustive) const {
    const QueryTokens q = Prepare(query);
    const ValueBound bound(q.keyLengths, q.marks.size());
    const LengthNeeds needs = NeedsFor(q.ids.size(), minimum, bound);
    // Counting finds only units that share a token: when even sharing none might do, scan.
    const bool scan = exhaustive || std::find(needs.shared.begin(), needs.shared.end(), 0) != needs.shared.end();
    if (scan) {
        // The check against a full scan relies on the documented bound alone.
        const auto plain = [n = q.ids.size(), queryMarks = q.marks.size()](std::size_t m, std::size_t common,
                                                                             std::size_t marks) {
            return FuzzyUpperBound(n, m, common, queryMarks, marks);
        };
        return Rank(q, CandidatesByScan(q, minimum, plain), minimum, limit, exhaustive, plain);
    }
    const auto tight = [&bound](std::size_t m, std::size_t common, std::size_t marks) { return bound.Of(m, common, marks); };
    return Rank(q, CandidatesByCounting(q, needs, minimum, tight), minimum, limit, false, tight);
}

std::vector<TokenIndex::Candidate> TokenIndex::CandidatesByScan(const QueryTokens& q, int minimum,
                                                                 const BoundFunction& valueBound) const {
    std::vector<Candidate> candidates;
    // Sharing every word is the most a unit can do: most lengths and mark counts fail even that.
    // Whether they do is worked out once per pair (of the usual sizes) rather than once per unit.
    constexpr std::size_t kWordsKept = 256, kMarksKept = 64;
    std::vector<int8_t> reachable(kWordsKept * kMarksKept, -1);
    auto mayReach = [&](std::size_t words, std::size_t marks) {
        const auto test = [&] { return valueBound(words, std::min(words, q.ids.size()), marks) >= minimum; };
        if (words >= kWordsKept || marks >= kMarksKept) return test();
        int8_t& known = reachable[words * kMarksKept + marks];
        if (known < 0) known = test() ? 1 : 0;
        return known == 1;
    };
    for (uint32_t i = 0; i < slots_.size(); ++i) {
        const std::size_t words = lengths_[i], marks = markCounts_[i];
        if (!mayReach(words, marks)) continue;
        const Slot& slot = slots_[i];
        if (!slot.alive) continue;
        const int bound = valueBound(words, CommonTokens(q, slot), marks);
        if (bound >= minimum)
            candidates.push_back(
                {bound, i, slot.offset, slot.count, static_cast<uint16_t>(words), static_cast<uint16_t>(marks)});
    }
    return candidates;
}

TokenIndex::LengthNeeds TokenIndex::NeedsFor(std::size_t n, int minimum, const ValueBound& bound) {
    LengthNeeds needs;
    // Units longer than this cannot reach the minimum even sharing every word: m words against
    // n leave at least m - n inserted, and value <= 1 - (m - n) / m. (Marks only lower a value.)
    needs.longest = static_cast<std::size_t>(static_cast<double>(n) * 100.0 / minimum) + 1;
    needs.shared.assign(needs.longest + 1, kNotFound);
    for (std::size_t m = 0; m <= needs.longest; ++m) {
        const std::size_t most = std::min(n, m);
        if (bound.Of(m, most) < minimum) continue;
        // The bound never falls as more tokens are shared, so the fewest that reach the minimum
        // are found by halving.
        std::size_t low = 0, high = most;
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (bound.Of(m, middle) >= minimum) high = middle;
            else low = middle + 1;
        }
        needs.shared[m] = low;
        needs.shortest = std::min(needs.shortest, m);
    }
    return needs;
}

std::vector<TokenIndex::ClassPlan> TokenIndex::PlanClasses(const QueryTokens& q, const LengthNeeds& needs) const {
    std::vector<Group> groups;
    for (std::size_t i = 0; i < q.sorted.size();) {
        std::size_t j = i;
        while (j < q.sorted.size() && q.sorted[j] == q.sorted[i]) ++j;
        std::size_t total = 0;
        for (const auto& lists : postings_)
            if (q.sorted[i] < lists.size()) total += lists[q.sorted[i]].size();
        groups.push_back({q.sorted[i], j - i, total});
        i = j;
    }
    // Only lists of tokens common in the whole memory are left out: whether each unit holds them
    // is kept instead (PresenceOf), one bit per unit each.
    const std::size_t longList = LongList();
    std::vector<ClassPlan> plans;
    for (std::size_t c = 0; c < kLengthClasses; ++c) {
        const std::size_t floor = LengthClassFloor(c);
        const std::size_t ceiling = c + 1 < kLengthClasses ? LengthClassFloor(c + 1) - 1 : SIZE_MAX;
        // A unit of this class shares at least `least` tokens with any query it can match.
        std::size_t least = kNotFound;
        for (std::size_t m = std::max(floor, needs.shortest); m <= std::min(ceiling, needs.longest); ++m)
            least = std::min(least, needs.shared[m]);
        if (least == kNotFound) continue;
        ClassPlan plan;
        plan.lengthClass = c;
        std::vector<std::size_t> frequency;
        for (const Group& group : groups)
            frequency.push_back(group.id < postings_[c].size() && group.total >= longList ? postings_[c][group.id].size() : 0);
        const std::vector<bool> out = LeaveOut(groups, frequency, least - 1);
        // Left-out tokens are looked up rarest first: a unit most likely lacks those, and once
        // it lacks too many the lookups stop.
        std::vector<std::size_t> order(groups.size());
        for (std::size_t g = 0; g < order.size(); ++g) order[g] = g;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return frequency[a] < frequency[b]; });
        for (std::size_t g : order) {
            if (out[g]) {
                plan.leftOut += groups[g].multiplicity;
                const std::size_t multiplicity = groups[g].multiplicity;
                plan.leftOutTokens.push_back({multiplicity == 1 ? PresenceOf(groups[g].id) : nullptr,
                                              multiplicity == 1 ? nullptr : CountsOf(groups[g].id), multiplicity});
            } else if (groups[g].id < postings_[c].size() && !postings_[c][groups[g].id].empty()) {
                const std::vector<uint32_t>& list = postings_[c][groups[g].id];
                plan.cursors.push_back({list.data(), list.data() + list.size(), groups[g].multiplicity});
            }
        }
        plans.push_back(std::move(plan));
    }
    return plans;
}

std::vector<bool> TokenIndex::LeaveOut(const std::vector<Group>& groups, const std::vector<std::size_t>& frequency,
                                       std::size_t capacity) {
    // A unit can miss `capacity` of the query's tokens and still qualify, so that many tokens'
    // lists may go unread: choose those that save the most reading (a small knapsack).
    // Only tokens with a list worth leaving out take part; the others would never be chosen.
    std::vector<std::size_t> choosable;
    for (std::size_t g = 0; g < groups.size(); ++g)
        if (frequency[g] > 0) choosable.push_back(g);
    const std::size_t width = capacity + 1;
    std::vector<std::size_t> saved((choosable.size() + 1) * width, 0);
    for (std::size_t k = 0; k < choosable.size(); ++k) {
        const std::size_t g = choosable[k];
        for (std::size_t c = 0; c <= capacity; ++c) {
            std::size_t best = saved[k * width + c];
            if (groups[g].multiplicity <= c)
                best = std::max(best, saved[k * width + c - groups[g].multiplicity] + frequency[g]);
            saved[(k + 1) * width + c] = best;
        }
    }
    std::vector<bool> out(groups.size(), false);
    for (std::size_t k = choosable.size(), c = capacity; k > 0; --k)
        if (saved[k * width + c] != saved[(k - 1) * width + c]) {
            out[choosable[k - 1]] = true;
            c -= groups[choosable[k - 1]].multiplicity;
        }
    return out;
}

std::vector<TokenIndex::Candidate> TokenIndex::CandidatesByCounting(const QueryTokens& q, const LengthNeeds& needs,
                                                                     int minimum, const BoundFunction& valueBound) const {
    std::vector<ClassPlan> plans = PlanClasses(q, needs);
    std::array<const ClassPlan*, kLengthClasses> planOf{};
    for (const ClassPlan& plan : plans) planOf[plan.lengthClass] = &plan;
    // What a unit of each length needs, and how its class is counted: one lookup per unit.
    struct LengthRule {
        std::size_t need = kNotFound;
        const ClassPlan* plan = nullptr;
    };
    std::vector<LengthRule> rules(needs.longest + 1);
    for (std::size_t m = needs.shortest; m <= needs.longest; ++m)
        if (planOf[LengthClassOf(m)]) rules[m] = {needs.shared[m], planOf[LengthClassOf(m)]};
    std::vector<Candidate> candidates;
    window_.assign(kWindowSlots, 0);
    touched_.resize(kWindowSlots);  // a window touches each of its slots at most once
    // Shared tokens are counted a window of slots at a time, so that the counts, the lengths
    // and the left-out tokens' counts of the slots in play stay in the cache.
    for (std::size_t base = 0; base < slots_.size(); base += kWindowSlots) {
        const auto end = static_cast<uint32_t>(std::min(base + kWindowSlots, slots_.size()));
        uint16_t* window = window_.data() - base;
        uint32_t* touched = touched_.data();
        for (ClassPlan& plan : plans)
            for (ListCursor& cursor : plan.cursors) {
                const uint32_t* at = cursor.at;
                if (cursor.multiplicity == 1) {  // the usual case: a unit's repeats of the token are skipped
                    for (uint32_t previous = kNotFound; at != cursor.end && *at < end; ++at) {
                        if (*at == previous) continue;
                        previous = *at;
                        if (window[*at]++ == 0) *touched++ = *at;
                    }
                } else {
                    uint32_t previous = kNotFound;
                    std::size_t run = 0;
                    for (; at != cursor.end && *at < end; ++at) {
                        run = *at == previous ? run + 1 : 1;
                        previous = *at;
                        if (run <= cursor.multiplicity && window[*at]++ == 0) *touched++ = *at;
                    }
                }
                cursor.at = at;
            }
        for (const uint32_t* it = touched_.data(); it != touched; ++it) {
            const uint32_t slotIndex = *it;
            std::size_t shared = window[slotIndex];
            window[slotIndex] = 0;
            const std::size_t length = lengths_[slotIndex];  // 0 for a removed unit
            if (length < needs.shortest || length > needs.longest) continue;
            const auto [need, planOfClass] = rules[length];
            if (need == kNotFound) continue;
            const ClassPlan& plan = *planOfClass;
            std::size_t unseen = std::min<std::size_t>(plan.leftOut, length - shared);  // the most still to come
            if (shared + unseen < need) continue;
            unseen = plan.leftOut;
            for (const LeftOutToken& token : plan.leftOutTokens) {
                shared += token.present ? (token.present[slotIndex / kWordBits] >> (slotIndex % kWordBits)) & 1
                                        : std::min<std::size_t>(token.counts[slotIndex], token.multiplicity);
                unseen -= token.multiplicity;
                if (shared + unseen < need) break;  // out of reach whatever the rest holds
            }
            if (shared < need) continue;
            // The unit's own marks may rule it out yet.
            const std::size_t marks = markCounts_[slotIndex];
            const int bound = valueBound(length, shared, marks);
            if (bound >= minimum)
                candidates.push_back({bound, slotIndex, offsets_[slotIndex], static_cast<uint16_t>(length + marks),
                                      static_cast<uint16_t>(length), static_cast<uint16_t>(marks)});
        }
    }
    return candidates;
}

std::vector<IndexHit> TokenIndex::Rank(const QueryTokens& q, const std::vector<Candidate>& candidates, int minimum,
                                       std::size_t limit, bool exhaustive, const BoundFunction& valueBound) const {
    // Exact values, best bound first (buckets by bound), only while a candidate can still enter
    // the best `limit`. Before the edit distance, the longest common subsequence tightens the
    // bound (order counts in an alignment) at a fraction of its cost.
    std::vector<std::vector<Candidate>> buckets(kFuzzyCeiling + 1);
    for (const Candidate& c : candidates) buckets[static_cast<std::size_t>(c.bound)].push_back(c);
    // The LCS over the query's words: a unit's marks are not among them and change nothing.
    const LcsCounter lcs(q.ids);
    const auto keyOf = [&](uint32_t id) { return KeyOf(q, id); };
    Aligners aligners{QueryAligner(q.ids, keyOf), QueryAligner(q.marks, keyOf)};
    std::vector<IndexHit> hits;
    auto worse = [](const IndexHit& a, const IndexHit& b) { return Better(a, b); };  // heap top = worst kept
    for (int bound = kFuzzyCeiling; bound >= minimum; --bound) {
        if (hits.size() == limit && !exhaustive && bound < hits.front().score) break;
        const std::vector<Candidate>& bucket = buckets[static_cast<std::size_t>(bound)];
        for (std::size_t k = 0; k < bucket.size(); ++k) {
            // The units' tokens lie all over memory: ask for the ones needed soon ahead of time.
            if (k + kPrefetchAhead < bucket.size()) __builtin_prefetch(tokens_.data() + bucket[k + kPrefetchAhead].offset);
            const Candidate& candidate = bucket[k];
            const bool full = hits.size() == limit;
            const int need = full && !exhaustive ? hits.front().score : minimum;
            const uint32_t* tokens = tokens_.data() + candidate.offset;
            if (valueBound(candidate.words, lcs.Length(tokens, candidate.count), candidate.marks) < need) continue;
            const int score = Score(q, aligners, tokens, candidate.count, need);
            if (score < minimum) continue;
            const IndexHit hit{UnitOf(candidate.slot), score, RecencyOf(candidate.slot)};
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
    // The phrase's rarest word narrows the units to look at; marks have no lists.
    uint32_t rarest = kNotFound;
    for (uint32_t id : ids)
        if (!isMark_[id] && (rarest == kNotFound || frequencyOf(id) < frequencyOf(rarest))) rarest = id;
    auto check = [&](uint32_t slotIndex) {
        const Slot& slot = slots_[slotIndex];
        if (!slot.alive || slot.count < ids.size()) return;
        const uint32_t* begin = tokens_.data() + slot.offset;
        const uint32_t* end = begin + slot.count;
        if (std::search(begin, end, ids.begin(), ids.end()) != end)
            hits.push_back({UnitOf(slotIndex), slot.count, RecencyOf(slotIndex)});
    };
    if (rarest == kNotFound) {  // marks alone: every unit may hold them
        for (uint32_t slotIndex = 0; slotIndex < slots_.size(); ++slotIndex) check(slotIndex);
        return hits;
    }
    for (const auto& lists : postings_) {
        if (rarest >= lists.size()) continue;
        uint32_t previous = kNotFound;
        for (uint32_t slotIndex : lists[rarest]) {
            if (slotIndex == previous) continue;
            previous = slotIndex;
            check(slotIndex);
        }
    }
    return hits;
}

// ---- The index's image ----
// Only what searches need is kept; the bit sets of long lists are made again on loading.
// The header tells an image of this layout, byte order and type sizes from any other.
namespace {
constexpr uint32_t kImageMagic = 0x58495643;  // "CVIX"
constexpr uint32_t kImageLayout = 1;
}  // namespace

void Vocabulary::SaveTo(ImageWriter& out) const {
    out.Text(text_);
    out.Array(offsets_);
    out.Array(table_);
}

bool Vocabulary::LoadFrom(ImageReader& in) {
    std::u32string text;
    std::vector<uint32_t> offsets;
    std::vector<uint64_t> table;
    if (!in.Text(text) || !in.Array(offsets) || !in.Array(table)) return false;
    if (offsets.empty() || offsets.front() != 0 || offsets.back() != text.size()) return false;
    for (std::size_t i = 1; i < offsets.size(); ++i)
        if (offsets[i] < offsets[i - 1]) return false;
    const std::size_t keys = offsets.size() - 1;
    if (table.size() < 16 || (table.size() & (table.size() - 1)) || (keys + 1) * 2 > table.size()) return false;
    std::size_t used = 0;
    for (uint64_t entry : table) {
        if (entry == 0) continue;
        const auto id = static_cast<uint32_t>(entry);
        if (id == 0 || id - 1 >= keys) return false;
        ++used;
    }
    if (used != keys) return false;
    text_ = std::move(text);
    offsets_ = std::move(offsets);
    table_ = std::move(table);
    return true;
}

std::string TokenIndex::Image() const {
    ImageWriter counter(nullptr);
    WriteImage(counter);
    std::string image;
    image.reserve(counter.written());
    ImageWriter out(&image);
    WriteImage(out);
    return image;
}

void TokenIndex::WriteImage(ImageWriter& out) const {
    out.Value(kImageMagic);
    out.Value(kImageLayout);
    out.Value<uint32_t>(sizeof(std::size_t));
    out.Value<uint32_t>(kLengthClasses);
    vocabulary_.SaveTo(out);
    out.Array(isMark_);
    std::vector<uint16_t> counts(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) counts[i] = slots_[i].count;
    out.Array(counts);
    out.Array(lengths_);
    out.Array(markCounts_);
    out.Array(offsets_);
    out.Array(tokens_);
    out.Array(sortedTokens_);
    for (const auto& lists : postings_) {
        out.Value<uint64_t>(lists.size());
        for (const std::vector<uint32_t>& list : lists) out.Array(list);
    }
    slotOf_.SaveTo(out);
    byLooseKey_.SaveTo(out);
    byForm_.SaveTo(out);
    std::vector<uint64_t> nearExact;
    nearExact.reserve(nearExact_.size() * 3);
    for (const NearExactCandidate& entry : nearExact_) {
        nearExact.push_back(entry.form);
        nearExact.push_back(entry.recency);
        nearExact.push_back(static_cast<uint64_t>(entry.unit));
    }
    out.Array(nearExact);
    out.Value<uint64_t>(nearExactRuns_.size());
    for (const std::vector<NearExactSummary>& runs : nearExactRuns_) out.Array(runs);
}

bool TokenIndex::LoadImage(std::string_view image) {
    ImageReader in(image);
    return LoadImage(in);
}

bool TokenIndex::LoadImage(ImageReader& in) {
    uint32_t magic = 0, layout = 0, sizeBytes = 0, classes = 0;
    const bool loaded = in.Value(magic) && in.Value(layout) && in.Value(sizeBytes) && in.Value(classes) &&
                        magic == kImageMagic && layout == kImageLayout && sizeBytes == sizeof(std::size_t) &&
                        classes == kLengthClasses && vocabulary_.LoadFrom(in) && LoadSlotsFrom(in) &&
                        LoadPostingsFrom(in) && slotOf_.LoadFrom(in, slots_.size()) &&
                        byLooseKey_.LoadFrom(in, slots_.size()) && byForm_.LoadFrom(in, slots_.size()) &&
                        LoadNearExactFrom(in) && in.AtEnd();
    if (!loaded) {
        *this = TokenIndex();
        return false;
    }
    MakeLongListsDense();
    return true;
}

bool TokenIndex::LoadSlotsFrom(ImageReader& in) {
    std::vector<uint16_t> counts;
    if (!in.Array(isMark_) || isMark_.size() != vocabulary_.size() || !in.Array(counts) || !in.Array(lengths_) ||
        !in.Array(markCounts_) || !in.Array(offsets_) || !in.Array(tokens_) || !in.Array(sortedTokens_))
        return false;
    const std::size_t slotCount = counts.size();
    if (lengths_.size() != slotCount || markCounts_.size() != slotCount || offsets_.size() != slotCount ||
        sortedTokens_.size() != tokens_.size() || slotCount >= UINT32_MAX)
        return false;
    for (uint8_t mark : isMark_)
        if (mark > 1) return false;
    for (uint32_t id : tokens_)
        if (id >= vocabulary_.size()) return false;
    for (uint32_t id : sortedTokens_)
        if (id >= vocabulary_.size()) return false;
    slots_.resize(slotCount);
    for (std::size_t i = 0; i < slotCount; ++i) {
        if (counts[i] > kMaxIndexedTokens || offsets_[i] > tokens_.size() || tokens_.size() - offsets_[i] < counts[i] ||
            lengths_[i] > counts[i] || markCounts_[i] > counts[i])
            return false;
        slots_[i].offset = offsets_[i];
        slots_[i].count = counts[i];
    }
    return true;
}

bool TokenIndex::LoadPostingsFrom(ImageReader& in) {
    for (auto& lists : postings_) {
        uint64_t count = 0;
        if (!in.Value(count) || count > vocabulary_.size()) return false;
        lists.resize(count);
        for (std::vector<uint32_t>& list : lists) {
            if (!in.Array(list)) return false;
            for (std::size_t i = 0; i < list.size(); ++i)
                if (list[i] >= slots_.size() || (i > 0 && list[i] < list[i - 1])) return false;
        }
    }
    return true;
}

bool TokenIndex::LoadNearExactFrom(ImageReader& in) {
    std::vector<uint64_t> nearExact;
    uint64_t runLists = 0;
    if (!in.Array(nearExact) || nearExact.size() != slots_.size() * 3 || !in.Value(runLists) ||
        runLists != byLooseKey_.ListCount())
        return false;
    nearExact_.resize(slots_.size());
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        nearExact_[i] = {nearExact[3 * i], nearExact[3 * i + 1], static_cast<UnitId>(nearExact[3 * i + 2])};
        slots_[i].alive = !(nearExact_[i].recency & kRemoved);
    }
    nearExactRuns_.resize(runLists);
    for (std::size_t list = 0; list < runLists; ++list) {
        if (!in.Array(nearExactRuns_[list])) return false;
        const std::size_t members = byLooseKey_.List(static_cast<uint32_t>(list)).size();
        if (nearExactRuns_[list].size() != (members + kNearExactRun - 1) / kNearExactRun) return false;
    }
    return true;
}

}  // namespace corvane
