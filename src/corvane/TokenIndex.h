// The candidate index of a memory: every unit's folded tokens, an inverted list per word (marks,
// which weigh little in a fuzzy value, have none), and the near-exact key of every unit.
// Lookups touch only the lists of the query's rarer words, so their cost grows with how common
// those words are, not with the memory's size. Lengths, shared counts and bounds are in words
// (Scoring.h).
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "corvane/NearExactForm.h"
#include "corvane/SlotTables.h"
#include "corvane/Tokenizer.h"

namespace corvane {

class ImageReader;
class ImageWriter;
class QueryAligner;
class ValueBound;
using UnitId = int64_t;

// Token keys to dense ids. Open addressing over one buffer of code points: interning is the
// hot path of opening a memory.
class Vocabulary {
public:
    uint32_t Intern(std::u32string_view key);
    // UINT32_MAX when unknown.
    uint32_t Find(std::u32string_view key) const;
    std::u32string_view KeyOf(uint32_t id) const {
        return std::u32string_view(text_.data() + offsets_[id], offsets_[id + 1] - offsets_[id]);
    }
    std::size_t size() const { return offsets_.size() - 1; }
    void SaveTo(ImageWriter& out) const;
    bool LoadFrom(ImageReader& in);

private:
    static uint64_t HashOf(std::u32string_view key);
    std::size_t SlotOf(std::u32string_view key, uint64_t hash) const;
    void Grow();

    std::u32string text_;                      // every key, one after another
    std::vector<uint32_t> offsets_{0};         // key i is text_[offsets_[i], offsets_[i + 1])
    // (hash >> 32) << 32 | (id + 1); 0 = empty. The hash half spares most key comparisons.
    std::vector<uint64_t> table_ = std::vector<uint64_t>(1024, 0);
};

struct IndexHit {
    UnitId unit = 0;
    int score = 0;
    uint64_t recency = 0;
};

// A slot under a near-exact key, with what ranks its unit before the unit is read (NearExactForm.h).
struct NearExactCandidate {
    uint64_t form = 0;
    uint64_t recency = 0;
    UnitId unit = 0;
};

struct PhraseHit {
    UnitId unit = 0;
    uint32_t tokenCount = 0;  // tokens of the unit's text
    uint64_t recency = 0;
};

class TokenIndex {
public:
    static constexpr uint32_t kNotFound = UINT32_MAX;

    // Adds a unit (or replaces the one with the same id). `recency` orders ties: larger is
    // more recent. Its near-exact form is taken from the tokens' composed text.
    void Add(UnitId unit, const std::vector<Token>& tokens, uint64_t looseHash, uint64_t recency);
    // The same from the unit's text, tokenized here without building Token objects.
    void AddText(UnitId unit, std::string_view text, uint64_t recency);
    void Remove(UnitId unit);
    std::size_t size() const { return slotOf_.size(); }
    void Reserve(std::size_t units, std::size_t tokens);
    // Between these two, units are added in bulk (opening a memory): their list entries are
    // gathered and put into the lists at the end, each list grown once. No search meanwhile.
    void BeginBulk() { bulk_ = true; }
    void EndBulk();

    // The index as bytes (IndexImage.h), to be kept with the memory, and an index made again
    // from them. LoadImage is for an empty index; false, with the index left empty, when the
    // image is not one this build wrote or does not hold together.
    std::string Image() const;
    bool LoadImage(std::string_view image);
    bool LoadImage(ImageReader& in);

    // Units whose near-exact key hashes to `looseHash` (the caller compares them in full).
    // Read newest first from one compact array, in runs that `skipRun` may pass over whole from
    // their summary (a price list puts a hundred thousand units under one key).
    template <class SkipRun, class Visit>
    void ForEachNearExactCandidate(uint64_t looseHash, SkipRun&& skipRun, Visit&& visit) const {
        const SlotChains::View view = byLooseKey_.ViewOf(looseHash);
        const auto take = [&](uint32_t slot) {
            const NearExactCandidate& entry = nearExact_[slot];
            if (!(entry.recency & kRemoved)) visit(entry);
        };
        if (view.list == SlotChains::kNoList) {
            if (view.count) take(view.single);
            return;
        }
        const std::vector<NearExactSummary>& runs = nearExactRuns_[view.list];
        for (std::size_t run = runs.size(); run-- > 0;) {
            if (skipRun(runs[run])) continue;
            const std::size_t begin = run * kNearExactRun, end = std::min(view.count, begin + kNearExactRun);
            for (std::size_t i = end; i-- > begin;) take(view.members[i]);
        }
    }
    // Those of them with the near-exact form `form`: all that can be identical to a text with
    // these keys (an import's duplicate, a stored translation's unit).
    std::vector<UnitId> SameFormCandidates(const NearExactKeys& keys) const;
    // The best `limit` units by fuzzy value at or above `minimum`, best first, ties by
    // recency. `exhaustive` scores every unit instead of using the lists (for checking the
    // index against a full scan).
    std::vector<IndexHit> FuzzySearch(const std::vector<Token>& query, int minimum, std::size_t limit,
                                      bool exhaustive = false) const;
    // Units whose tokens contain the phrase's tokens one after another.
    std::vector<PhraseHit> FindPhrase(const std::vector<Token>& phrase) const;

private:
    struct Slot {  // the unit's id and recency are in nearExact_
        uint32_t offset = 0;  // into tokens_ and sortedTokens_
        uint16_t count = 0;   // tokens, words and marks
        bool alive = true;
    };
    struct QueryTokens;
    struct Candidate {
        int bound;  // the highest value the unit could reach
        uint32_t slot;
        uint32_t offset;  // of its tokens
        uint16_t count;   // of its tokens
        uint16_t words;   // of them words
        uint16_t marks;   // of them marks
    };
    // What a unit of each length must share with the query to reach the minimum.
    struct LengthNeeds {
        std::vector<std::size_t> shared;  // by unit length up to `longest`; kNotFound when none can
        std::size_t shortest = kNotFound;
        std::size_t longest = 0;
    };
    struct Group {  // one distinct query token
        uint32_t id;
        std::size_t multiplicity;
        std::size_t total;  // entries in its lists, all classes
    };
    struct ListCursor {
        const uint32_t* at;
        const uint32_t* end;
        std::size_t multiplicity;  // occurrences of one unit that count
    };
    struct LeftOutToken {
        const uint64_t* present;  // bit per slot, for a token the query holds once
        const uint8_t* counts;    // occurrences per slot, for one it holds more often
        std::size_t multiplicity;
    };
    // How one length class is counted: the lists read, and the tokens left out (their counts
    // are looked up per unit instead).
    struct ClassPlan {
        std::size_t lengthClass = 0;
        std::vector<ListCursor> cursors;
        std::size_t leftOut = 0;
        std::vector<LeftOutToken> leftOutTokens;
    };
    // The highest value a unit of m tokens sharing `common` with the query can reach.
    using BoundFunction = std::function<int(std::size_t m, std::size_t common, std::size_t marks)>;
    // The minimums a search below them tries first, highest first (FuzzySearch).
    static constexpr std::array<int, 2> kSearchTiers = {70, 50};
    std::vector<IndexHit> FuzzySearchAtLeast(const std::vector<Token>& query, int minimum, std::size_t limit,
                                             bool exhaustive) const;
    QueryTokens Prepare(const std::vector<Token>& query) const;
    std::vector<Candidate> CandidatesByScan(const QueryTokens& query, int minimum, const BoundFunction& bound) const;
    std::vector<Candidate> CandidatesByCounting(const QueryTokens& query, const LengthNeeds& needs, int minimum,
                                                const BoundFunction& bound) const;
    static LengthNeeds NeedsFor(std::size_t n, int minimum, const ValueBound& bound);
    std::vector<ClassPlan> PlanClasses(const QueryTokens& query, const LengthNeeds& needs) const;
    static std::vector<bool> LeaveOut(const std::vector<Group>& groups, const std::vector<std::size_t>& frequency,
                                      std::size_t capacity);
    std::vector<IndexHit> Rank(const QueryTokens& query, const std::vector<Candidate>& candidates, int minimum,
                               std::size_t limit, bool exhaustive, const BoundFunction& bound) const;
    void AddIds(UnitId unit, const std::vector<uint32_t>& ids, const NearExactKeys& keys, uint64_t recency);
    static uint64_t FormKeyOf(const NearExactKeys& keys) { return keys.loose ^ (keys.form * 0xC2B2AE3D27D4EB4Full); }
    uint32_t Intern(TokenKind kind, std::u32string_view key);
    std::u32string_view KeyOf(const QueryTokens& query, uint32_t id) const;
    std::size_t CommonTokens(const QueryTokens& query, const Slot& slot) const;
    // The query's words and marks, each prepared for aligning many units against.
    struct Aligners;
    // The fuzzy value of a unit's m tokens against the query, or -1 when it is below `need`.
    int Score(const QueryTokens& query, Aligners& aligners, const uint32_t* tokens, std::size_t m, int need) const;
    // Whether (how often) a common token occurs in every slot, kept up to date from its lists on use.
    const uint64_t* PresenceOf(uint32_t id) const;
    // From how many entries a token's lists count as long (left out of counting, PresenceOf kept).
    std::size_t LongList() const;
    const uint8_t* CountsOf(uint32_t id) const;

    Vocabulary vocabulary_;
    std::vector<uint8_t> isMark_;         // per token id: 1 for a mark (Scoring.h IsMark)
    std::vector<Slot> slots_;
    std::vector<uint16_t> lengths_;       // per slot its word count, 0 once removed (kept apart: scanned hot)
    std::vector<uint16_t> markCounts_;    // per slot its mark count
    std::vector<uint32_t> offsets_;       // per slot where its tokens start (the same as in slots_, read hot)
    std::vector<uint32_t> tokens_;        // every slot's token ids in text order
    std::vector<uint32_t> sortedTokens_;  // the same per slot, sorted (for counting shared tokens)
    // Units fall into classes by word count, each with its own lists, so a search reads only
    // the lists of units whose length lets them qualify, and leaves out more of them where the
    // lengths need more tokens in common.
    static constexpr std::size_t kLengthClasses = 13;
    // The shortest length of each class. Narrow classes let a search ask of each class nearly
    // what its lengths need; every class costs a list header per token.
    static constexpr std::array<std::size_t, kLengthClasses> kClassFloors = {0, 3, 5, 7, 9, 11, 13, 16, 20, 25, 33, 49, 65};
    static std::size_t LengthClassOf(std::size_t tokens);
    static std::size_t LengthClassFloor(std::size_t lengthClass);  // shortest length in the class
    // Makes the bit sets of the tokens whose lists are long (EndBulk).
    void MakeLongListsDense() const;
    void WriteImage(ImageWriter& out) const;
    bool LoadSlotsFrom(ImageReader& in);
    bool LoadPostingsFrom(ImageReader& in);
    bool LoadNearExactFrom(ImageReader& in);
    std::array<std::vector<std::vector<uint32_t>>, kLengthClasses> postings_;  // [class][token]: slots per occurrence, ascending
    UnitSlotMap slotOf_;
    SlotChains byLooseKey_;
    SlotChains byForm_;           // by FormKeyOf
    // Added to a slot's recency once its unit is removed or replaced: above every recency (Dates.h).
    static constexpr uint64_t kRemoved = uint64_t{1} << 63;
    std::vector<NearExactCandidate> nearExact_;  // per slot: its unit, recency and near-exact form
    UnitId UnitOf(uint32_t slot) const { return nearExact_[slot].unit; }
    uint64_t RecencyOf(uint32_t slot) const { return nearExact_[slot].recency & ~kRemoved; }
    static constexpr std::size_t kNearExactRun = 64;  // units of a loose key summarized together
    std::vector<std::vector<NearExactSummary>> nearExactRuns_;  // per list of byLooseKey_, a summary per run
    void MarkRemoved(uint32_t slot);
    mutable std::vector<uint16_t> window_;   // shared tokens per slot of one window, scratch for one search
    mutable std::vector<uint32_t> touched_;  // the window's slots with a count, scratch for one search
    bool bulk_ = false;
    std::array<std::vector<std::pair<uint32_t, uint32_t>>, kLengthClasses> pending_;  // (token, slot) while in bulk
    struct Dense {
        std::vector<uint64_t> present;  // bit per slot
        std::vector<uint8_t> counts;    // per slot, at most 255; made only once a query repeats the token
        std::array<std::size_t, kLengthClasses> presentSeen{}, countsSeen{};  // entries of each class's list taken in
    };
    mutable std::unordered_map<uint32_t, Dense> dense_;  // for the tokens whose lists are long
};

}  // namespace corvane
