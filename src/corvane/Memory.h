// A translation memory: its store, the candidate indexes over source and target texts and the
// termbase, with the operations Corvane offers on them. Writes go to the store first, one
// transaction each; the in-memory indexes follow only what was committed.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "corvane/Glossary.h"
#include "corvane/MemoryStore.h"
#include "corvane/Scoring.h"
#include "corvane/Segment.h"
#include "corvane/TokenIndex.h"

namespace corvane {

struct SearchSettings {
    int minimumScore = 70;        // percent
    std::size_t maxMatches = 10;  // matches kept per search
    ScoringPolicy scoring;
};

struct Match {
    UnitRecord unit;
    int score = 0;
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
    static std::unique_ptr<Memory> Create(const std::string& path, const std::string& sourceLanguage,
                                          const std::string& targetLanguage);
    // Opens the file and builds the indexes from it.
    static std::unique_ptr<Memory> Open(const std::string& path);
    explicit Memory(std::unique_ptr<MemoryStore> store);

    MemoryInfo Info() const { return store_->Info(); }
    std::string FileName() const { return store_->Location(); }
    bool ReadOnly() const { return store_->ReadOnly(); }
    std::size_t UnitCount() const { return sourceIndex_.size(); }
    const MemoryStore& store() const { return *store_; }
    const Glossary& glossary() const { return glossary_; }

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
    std::size_t ImportTerms(const std::vector<TermRecord>& terms);
    void SetWriteProtected(bool on);

private:
    void IndexUnit(UnitId id, std::string_view source, std::string_view target, uint64_t recency);
    bool HoldsUnitLike(const UnitRecord& unit) const;
    void RequireWritable() const;

    std::unique_ptr<MemoryStore> store_;
    const TokenIndex& TargetIndex() const;

    TokenIndex sourceIndex_;
    // Built on the first concordance search (most sessions never need it), then kept current.
    mutable std::unique_ptr<TokenIndex> targetIndex_;
    Glossary glossary_;
};

}  // namespace corvane
