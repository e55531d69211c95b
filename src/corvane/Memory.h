// A translation memory: its store, the candidate indexes over source and target texts and the
// termbase, with the operations Corvane offers on them. Writes go to the store first, one
// transaction each; the in-memory indexes follow only what was committed, by this process or
// by any other that has the memory open: before every read the memory takes in the changes
// since the store's last known revision, and every write does so inside its transaction, with
// the store's write lock held, so that it decides on the memory as it is.
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "corvane/Glossary.h"
#include "corvane/GlossaryIndex.h"
#include "corvane/MemoryStore.h"
#include "corvane/NumberTransfer.h"
#include "corvane/Scoring.h"
#include "corvane/Segment.h"
#include "corvane/TokenIndex.h"

namespace corvane {

class ImportedUnits;

struct SearchSettings {
    int minimumScore = 70;        // percent
    std::size_t maxMatches = 10;  // matches kept per search
    ScoringPolicy scoring;
};

struct Match {
    UnitRecord unit;  // as the memory keeps it
    int score = 0;
    // For a near-exact match that differs from the segment only in numbers: which of the
    // segment's numbers were put into the translation offered (OfferedText), or why none were.
    NumberTransfer numbers;
};

struct ConcordanceHit {
    UnitRecord unit;
    bool inSource = false;
    bool inTarget = false;
};

// Receives the units of an import one at a time, inside the import's transaction.
class UnitSink {
public:
    virtual ~UnitSink() = default;
    virtual void Put(UnitRecord unit) = 0;
};

// Why a unit can never be a match, if it cannot: a source without text, or without a
// translation. Such units are not imported and never offered.
enum class UnitSkipReason { None, BlankSource, TagsOnlySource, BlankTarget };
UnitSkipReason SkipReasonOf(const UnitRecord& unit);

Segment SegmentOf(const SegmentRecord& record);
SegmentRecord RecordOf(const Segment& segment, std::string rtf = {});
uint64_t RecencyOf(const UnitRecord& unit);

class Memory {
public:
    // `path` is a memory file or a server memory's connection string (MemoryStores.h).
    static std::unique_ptr<Memory> Create(const std::string& path, const std::string& sourceLanguage,
                                          const std::string& targetLanguage);
    // Opens the memory and builds the indexes from it (none for a store that finds candidates
    // itself, MemoryStore::FindsCandidates).
    static std::unique_ptr<Memory> Open(const std::string& path);
    explicit Memory(std::unique_ptr<MemoryStore> store);
    // Keeps the index with the memory when it holds changes the kept one lacks (MemoryStore).
    ~Memory();
    Memory(const Memory&) = delete;
    Memory& operator=(const Memory&) = delete;

    MemoryInfo Info() const { return store_->Info(); }
    std::string FileName() const { return store_->Location(); }
    bool ReadOnly() const { return store_->ReadOnly(); }
    // The one notice for whoever opened the memory when it can only be searched for a reason
    // of its own (MemoryStore::ReadOnlyReason): "memory m.cvm is open for searching only: ...".
    // Empty otherwise.
    std::string OpenNotice() const;
    std::size_t UnitCount() const;
    const MemoryStore& store() const { return *store_; }
    std::size_t TermCount() const;
    // StoreError when the store cannot be reached (a server memory connects again first).
    void RequireReachable() { store_->RequireReachable(); }
    // Takes in what other processes wrote since the last look (reads do this themselves);
    // true when there was something.
    bool FollowStore() const;

    // Ranked matches for a segment, best first (ties: most recently used or changed first).
    std::vector<Match> Search(const Segment& segment, const SearchSettings& settings) const;
    // The fuzzy part of a search alone, for measuring the index against a full scan.
    std::vector<IndexHit> FuzzyHits(const Segment& segment, int minimum, std::size_t limit, bool exhaustive) const;
    // Units whose source or target holds the phrase as whole words (case ignored), best
    // first: the phrase covering more of the text ranks higher.
    std::vector<ConcordanceHit> Concordance(const std::string& phrase, std::size_t limit) const;
    std::vector<FoundTerm> FindTerms(const std::string& text) const;

    // Writes; ReadOnlyError on a memory that may not be written, StoreError when the store
    // fails. Either way nothing has changed.
    UnitId Add(UnitRecord unit);
    void Update(const UnitRecord& unit);
    // Stores a translation: the unit `preferred`, or else the unit whose source is identical
    // to `unit`'s (same text, tags and formatting), gets `unit`'s target, change date and
    // user; when there is none, `unit` is added. Decided with the write lock held, so when two
    // processes store the same source at once, the later store replaces the earlier one's
    // target instead of adding a second unit.
    UnitId StoreTranslation(const UnitRecord& unit, UnitId preferred);
    struct ImportCounts {
        std::size_t added = 0;
        std::size_t duplicates = 0;  // same source and target as a unit already kept: not added again
        // Units that could never serve as a match, skipped, by reason.
        std::size_t blankSource = 0;     // a source that is empty or only whitespace
        std::size_t tagsOnlySource = 0;  // a source of inline tags and nothing else
        std::size_t blankTarget = 0;     // a target that is empty or only whitespace
        std::size_t Skipped() const { return blankSource + tagsOnlySource + blankTarget; }
    };
    // All units the producer puts, in one transaction, but for those with nothing to match or
    // nothing to offer (UnitSkipReason). If the producer or the store fails, none are kept.
    ImportCounts Import(const std::function<void(UnitSink&)>& produce);
    TermImportCounts ImportTerms(const std::vector<TermRecord>& terms);
    void SetWriteProtected(bool on);

private:
    std::vector<Match> SearchIndexes(const Segment& segment, const SearchSettings& settings) const;
    // Appends the best near-exact matches (at most settings.maxMatches of them).
    void NearExactMatches(const Segment& segment, const std::vector<Token>& tokens, const SearchSettings& settings,
                          const std::function<bool(const UnitRecord&)>& offerable, std::vector<Match>& matches) const;
    // Puts the segment's numbers into the near-exact matches that differ from it only in them.
    void OfferSegmentNumbers(const Segment& segment, std::vector<Match>& matches) const;
    void IndexUnit(UnitId id, std::string_view source, std::string_view target, uint64_t recency) const;
    // The units an import committed, into the indexes in bulk.
    void IndexImported(const ImportedUnits& added) const;
    bool HoldsUnitLike(const UnitRecord& unit) const;
    std::optional<UnitRecord> UnitWithSourceOf(const UnitRecord& unit) const;
    void RequireWritable() const;
    // Inside a write transaction: takes in every change up to the one being written.
    void CatchUpLocked() const;
    void TakeInChangesAfter(int64_t revision) const;
    // ---- A store that finds candidates itself (MemoryCandidates.cpp) ----
    // The search through the candidates the store finds: the indexes then hold those alone.
    std::vector<Match> SearchCandidates(const Segment& segment, const SearchSettings& settings) const;
    // The source index made of the units the queries find, and nothing else.
    void LoadCandidates(const std::vector<CandidateQuery>& queries) const;
    // Both indexes made of the units that hold every word of a phrase on that side.
    void LoadPhraseCandidates(const std::vector<Token>& phrase) const;
    // The index kept with the memory, brought up to date; false when there is none to use.
    bool OpenKeptIndex();
    void BuildSourceIndex();

    std::unique_ptr<MemoryStore> store_;
    const TokenIndex& TargetIndex() const;

    // The indexes and the glossary mirror the store: reads that find the store changed by
    // another process bring them up to date, so they change under const members.
    mutable TokenIndex sourceIndex_;
    // The store finds each search's candidates: the indexes hold only what the last search read.
    bool candidatesFromStore_ = false;
    // Built on the first concordance search (most sessions never need it), then kept current.
    mutable std::unique_ptr<TokenIndex> targetIndex_;
    mutable GlossaryIndex glossary_{*store_};
    mutable int64_t knownRevision_ = 0;  // every change up to this one is in the indexes
    int64_t keptRevision_ = -1;          // of the index kept with the memory, -1 when none was used
    mutable std::optional<std::pair<std::string, std::string>> languages_;  // source, target
};

}  // namespace corvane
