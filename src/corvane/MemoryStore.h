// What a memory keeps, behind an interface so that the embedded SQLite file and a shared database
// server hold the same thing: units, the termbase and the memory's own description, and the
// revisions through which every process that has the memory open follows the others' writes.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

class ImageReader;

using UnitId = int64_t;

// A failure of the store itself (the file, the database), with a message for a person.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The memory named does not exist (no such file; a database without a Corvane memory).
class MissingMemoryError : public StoreError {
public:
    using StoreError::StoreError;
};

// A write asked of a memory that may not be written. Nothing has changed.
class ReadOnlyError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One side of a unit. `markup` is the TMX <seg> content when the text carries inline tags,
// empty otherwise; `rtf` is the RTF the text came from, empty for units that came as text.
struct SegmentRecord {
    std::string text;
    std::string markup;
    std::string rtf;
    std::string format;  // formatting signature (Segment::FormatSignature)
};

// Dates are TMX dates (YYYYMMDDThhmmssZ, UTC); empty when unknown.
struct UnitRecord {
    UnitId id = 0;
    SegmentRecord source;
    SegmentRecord target;
    std::string createdAt, createdBy, changedAt, changedBy, lastUsedAt;
    int32_t usageCount = 0;
};

struct TermRecord {
    int64_t id = 0;
    std::string source;
    std::string target;
    std::string partOfSpeech;
    std::string note;
};

struct MemoryInfo {
    std::string sourceLanguage;
    std::string targetLanguage;
    bool readOnly = false;  // the memory's own write protection, or a file that cannot be written
    std::string createdAt;
};

// What a store that finds search candidates itself keeps of each unit, so that it can find them
// without knowing how texts are split into words (the memory gives it these, MemoryStore::
// SetUnitKeyer). A key stands for a word's folded form (CandidateKeys.h).
struct UnitKeys {
    std::vector<int64_t> sourceWords;  // one per word of the source, in text order
    std::vector<int64_t> targetWords;  // the same of the target
    int64_t looseKey = 0;              // the source's near-exact key (NearExactKeys::loose)
    int64_t form = 0;                  // what tells it apart under that key (NearExactKeys::form)
};
using UnitKeyer = std::function<UnitKeys(const UnitRecord& unit)>;

// The units a search asks a store for: every unit that could reach the search's minimum value
// (and more, which the memory's scorer turns away).
struct CandidateQuery {
    // The units filed under the query's near-exact key.
    bool byLooseKey = false;
    int64_t looseKey = 0;
    // Of those, only the units of this form (NearExactKeys::form), and every unit whose form the
    // store does not know: what a check for a unit identical to one being written needs.
    bool byForm = false;
    int64_t form = 0;
    // The units that could reach the minimum fuzzy value: between `shortest` and `shortest +
    // need.size() - 1` words, a unit of m words holding at least need[m - shortest] words whose
    // keys are among `words` (the query's word keys, repeats included).
    bool fuzzy = false;
    std::vector<int64_t> words;
    std::size_t shortest = 0;
    std::vector<std::size_t> need;
};

class MemoryStore {
public:
    virtual ~MemoryStore() = default;

    virtual MemoryInfo Info() const = 0;
    // Info().readOnly alone, without reading the rest.
    virtual bool ReadOnly() const = 0;
    // Why this process can only search the memory although its own write protection may be
    // off ("the file is read-only", "the disk is full (No space left on device)"); empty when
    // nothing but that protection stands in the way of a write.
    virtual std::string ReadOnlyReason() const { return {}; }
    // The memory's name as it may be shown: a file name, or a server memory's connection
    // parameters without any password.
    virtual std::string Location() const = 0;
    // Makes sure the store can be reached (a server memory connects again when its connection
    // was lost); StoreError when it cannot.
    virtual void RequireReachable() = 0;

    virtual std::optional<UnitRecord> Unit(UnitId id) const = 0;
    virtual std::size_t UnitCount() const = 0;
    // Every unit in id order.
    virtual void ForEachUnit(const std::function<void(const UnitRecord&)>& visit) const = 0;
    // One side's text of every unit, with the unit's recency (Dates.h), in id order: what
    // building an index needs, read fast.
    enum class Side { Source, Target };
    virtual void ForEachUnitText(Side side,
                                 const std::function<void(UnitId id, std::string_view text, uint64_t recency)>& visit)
        const = 0;
    virtual std::vector<TermRecord> Terms() const = 0;

    // ---- Following other processes' writes ----
    // Every committed write transaction gives the memory the next revision, whichever process
    // made it, and each unit carries the revision that last wrote it; writers take their turn,
    // so revisions are committed in order.
    // The memory's revision now; inside a write transaction, the one being written.
    virtual int64_t Revision() const = 0;
    // False only when no other connection can have committed since the last call: a test cheap
    // enough to make before every search.
    virtual bool MayHaveChanged() = 0;
    // Lets a store that must ask a server for the answer send the question now, so that it is
    // answered while the caller works; the next call of any member collects it.
    virtual void BeginChangeCheck() {}
    // Around several reads that belong together (one search): a store may read them all from
    // one snapshot, which also spares it taking a snapshot per read. No writes in between.
    virtual void BeginReading() {}
    virtual void EndReading() {}
    // The units whose last write came after `revision`, in the order of their revisions (the
    // store reads them through an index on the revision: the cost follows the changes' number,
    // not the memory's size).
    virtual void ForEachUnitAfter(int64_t revision, const std::function<void(const UnitRecord&)>& visit) const = 0;
    // Terms are only ever added: the ones with an id above `termId`, in id order.
    virtual std::vector<TermRecord> TermsAfter(int64_t termId) const = 0;

    // The termbase's index: each term under the first word key of its source (Glossary.h's
    // TermIndexKey), kept by the store so that a lookup reads only the terms it may find. A
    // store without one (these defaults) has its terms held by the memory, read once and then
    // followed through TermsAfter.
    virtual bool HasTermIndex() const { return false; }
    virtual std::size_t TermCount() const { return Terms().size(); }
    // Terms that have no index key yet (all of them without an index), in id order.
    virtual std::vector<TermRecord> UnindexedTerms() const { return Terms(); }
    virtual void IndexTerm(int64_t /*id*/, const std::string& /*firstKey*/) {
        throw StoreError("this memory keeps no term index");
    }
    // The terms under a first key, in id order.
    virtual std::vector<TermRecord> TermsByFirstKey(const std::string& /*firstKey*/) const { return {}; }
    // A term with this source and target is in the index (false without one).
    virtual bool HoldsTerm(const std::string& /*source*/, const std::string& /*target*/) const { return false; }

    // ---- The memory's index, kept with it ----
    // The image of an index (TokenIndex::Image) with the revision it holds every change up to:
    // the memory opens with it and takes in only the units written after that revision. A
    // store that keeps none (these defaults) has its index built at every open.
    // Hands the kept image, of the revision given, to `load` (which reads it through the reader
    // and says whether it took it); false when there is none or `load` refused it.
    virtual bool LoadStoredIndex(const std::function<bool(int64_t revision, ImageReader& image)>& /*load*/) const {
        return false;
    }
    // Keeps the image `makeImage` makes unless the store holds one of a later revision (or keeps
    // none: then it is not made). It is no write of the memory: the revision does not change.
    // StoreError when it cannot be kept.
    virtual void StoreIndex(int64_t /*revision*/, const std::function<std::string()>& /*makeImage*/) {}

    // ---- Searching where the units are ----
    // A store that finds each search's candidates itself (a server memory): the memory then
    // keeps no index of its own but asks the store for the few units a search may find and
    // scores them as it scores any. These defaults: the memory keeps the index.
    // Gives the store the keys of every unit it writes; a store that finds candidates may need
    // them before it can (a server memory made by an older build is given them now).
    virtual void SetUnitKeyer(UnitKeyer /*keyer*/) {}
    virtual bool FindsCandidates() const { return false; }
    // Every unit the query names (a unit may come twice), with its source text and recency.
    // Reads what was committed and what this process sent, not writes still held back.
    virtual void ForEachCandidate(const CandidateQuery& /*query*/,
                                  const std::function<void(UnitId, std::string_view, uint64_t)>& /*visit*/) const {}
    // The units whose side holds every key of `words` (every unit when there is none), with
    // that side's text and the unit's recency: a concordance search's candidates.
    virtual void ForEachUnitHolding(Side side, const std::vector<int64_t>& words,
                                    const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const {
        (void)words;
        ForEachUnitText(side, visit);
    }
    // Reads these units ahead in one go, so that Unit finds them at once (a hint).
    virtual void Prefetch(const std::vector<UnitId>& /*ids*/) const {}

    // Writes. Each runs in the open transaction, or in one of its own when none is open.
    virtual UnitId InsertUnit(const UnitRecord& unit) = 0;
    virtual void UpdateUnit(const UnitRecord& unit) = 0;
    virtual int64_t InsertTerm(const TermRecord& term) = 0;
    // Changes the memory's write protection (allowed on a protected memory, not on a file
    // that cannot be written).
    virtual void SetWriteProtected(bool on) = 0;

    // One transaction around several writes: all of them or none reach the store. Begin waits
    // while another process writes (up to the store's own limit, then StoreError).
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
};

// Several reads from one snapshot (MemoryStore::BeginReading).
class StoreReading {
public:
    explicit StoreReading(MemoryStore& store) : store_(store) { store_.BeginReading(); }
    StoreReading(const StoreReading&) = delete;
    StoreReading& operator=(const StoreReading&) = delete;
    ~StoreReading() {
        try {
            store_.EndReading();
        } catch (...) {
        }
    }

private:
    MemoryStore& store_;
};

// Runs writes as one transaction; rolls back unless committed.
class StoreTransaction {
public:
    explicit StoreTransaction(MemoryStore& store) : store_(store) { store_.Begin(); }
    StoreTransaction(const StoreTransaction&) = delete;
    StoreTransaction& operator=(const StoreTransaction&) = delete;
    ~StoreTransaction() {
        if (!done_) {
            try {
                store_.Rollback();
            } catch (...) {
            }
        }
    }
    void Commit() {
        store_.Commit();
        done_ = true;
    }

private:
    MemoryStore& store_;
    bool done_ = false;
};

}  // namespace corvane
