// What a memory keeps, behind an interface so that the embedded SQLite file can be joined later
// by a shared database server: units, the termbase and the memory's own description.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace corvane {

using UnitId = int64_t;

// A failure of the store itself (the file, the database), with a message for a person.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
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

class MemoryStore {
public:
    virtual ~MemoryStore() = default;

    virtual MemoryInfo Info() const = 0;
    // Info().readOnly alone, without reading the rest.
    virtual bool ReadOnly() const = 0;
    virtual std::string Location() const = 0;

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

    // The termbase's index: each term under the first word key of its source (Glossary.h's
    // TermIndexKey), kept in the file so that a lookup reads only the terms it may find.
    // False when the file has no index and may not be given one; lookups then hold the terms.
    virtual bool HasTermIndex() const = 0;
    virtual std::size_t TermCount() const = 0;
    // Terms that have no index key yet (written by a build that kept none), in id order.
    virtual std::vector<TermRecord> UnindexedTerms() const = 0;
    virtual void IndexTerm(int64_t id, const std::string& firstKey) = 0;
    // The terms under a first key, in id order.
    virtual std::vector<TermRecord> TermsByFirstKey(const std::string& firstKey) const = 0;
    // A term with this source and target is kept.
    virtual bool HoldsTerm(const std::string& source, const std::string& target) const = 0;

    // Writes. Each runs in the open transaction, or in one of its own when none is open.
    virtual UnitId InsertUnit(const UnitRecord& unit) = 0;
    virtual void UpdateUnit(const UnitRecord& unit) = 0;
    virtual int64_t InsertTerm(const TermRecord& term) = 0;
    // Changes the memory's write protection (allowed on a protected memory, not on a file
    // that cannot be written).
    virtual void SetWriteProtected(bool on) = 0;

    // One transaction around several writes: all of them or none reach the store.
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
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
