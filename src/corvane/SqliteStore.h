// The embedded memory store: one SQLite file in WAL mode, every write one transaction, the
// schema versioned through the file's user_version and marked as ours by its application_id.
// Several processes may have one file open: writers wait their turn, and each connection reads
// the others' commits.
#pragma once
#include <memory>
#include <string>

#include "corvane/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace corvane {

class SqliteStore : public MemoryStore {
public:
    // The schema this build reads and writes.
    // Version 2 added the revisions (memory_info "revision", units.revision); a version 1 file
    // is brought up to date when it is opened for writing.
    static constexpr int kSchemaVersion = 2;
    // "CRVN" in the header's application_id field.
    static constexpr int32_t kApplicationId = 0x4352564E;

    // Creates a new memory file; StoreError when the file exists or cannot be made. The file is
    // built under a temporary name and renamed into place once complete, so that a creation
    // cut short never leaves a file at `path`.
    static std::unique_ptr<SqliteStore> Create(const std::string& path, const std::string& sourceLanguage,
                                               const std::string& targetLanguage);
    // Opens an existing memory. StoreError when the file is missing, is not a memory, or has
    // a newer schema, or when a full disk keeps it from being read; the file is never changed
    // by a failed open. A memory this process cannot write (a read-only file, a folder or file
    // system that cannot take the journal beside it, a full disk) is opened for reading only,
    // and ReadOnlyReason says why.
    static std::unique_ptr<SqliteStore> Open(const std::string& path);
    ~SqliteStore() override;

    MemoryInfo Info() const override;
    bool ReadOnly() const override;
    std::string ReadOnlyReason() const override { return readOnlyReason_; }
    std::string Location() const override { return path_; }
    void RequireReachable() override {}
    std::optional<UnitRecord> Unit(UnitId id) const override;
    std::size_t UnitCount() const override;
    void ForEachUnit(const std::function<void(const UnitRecord&)>& visit) const override;
    void ForEachUnitText(Side side, const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const override;
    std::vector<TermRecord> Terms() const override;
    int64_t Revision() const override;
    bool MayHaveChanged() override;
    void BeginReading() override;
    void EndReading() override;
    void ForEachUnitAfter(int64_t revision, const std::function<void(const UnitRecord&)>& visit) const override;
    std::vector<TermRecord> TermsAfter(int64_t termId) const override;
    bool HasTermIndex() const override;
    std::size_t TermCount() const override;
    std::vector<TermRecord> UnindexedTerms() const override;
    void IndexTerm(int64_t id, const std::string& firstKey) override;
    std::vector<TermRecord> TermsByFirstKey(const std::string& firstKey) const override;
    bool HoldsTerm(const std::string& source, const std::string& target) const override;
    bool LoadStoredIndex(const std::function<bool(int64_t revision, ImageReader& image)>& load) const override;
    void StoreIndex(int64_t revision, const std::function<std::string()>& makeImage) override;
    UnitId InsertUnit(const UnitRecord& unit) override;
    void UpdateUnit(const UnitRecord& unit) override;
    int64_t InsertTerm(const TermRecord& term) override;
    void SetWriteProtected(bool on) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;

private:
    class Statement;
    class Lease;
    struct OpenAttempt;
    enum class Access { ReadWrite, ReadOnly, Immutable };
    SqliteStore(std::string path, sqlite3* db, bool fileWritable);
    // `what` names what failed in the message ("open memory m.cvm").
    static sqlite3* OpenConnection(const std::string& file, int flags, const std::string& what);
    // One attempt at opening the memory and reading its header: the store, or why not.
    static OpenAttempt TryOpen(const std::string& path, Access access);
    void Upgrade(int64_t version);
    int64_t DataVersion() const;
    void Execute(const char* sql) const;
    [[noreturn]] void Fail(const std::string& what) const;
    void RequireWritable() const;
    std::string ReadInfo(const char* key) const;
    void WriteInfo(const char* key, const std::string& value);
    // A cached statement, reset again when the lease ends.
    Lease Prepared(const char* sql) const;
    // The same, reset now and left to the caller (BeginReading keeps one on its row).
    Statement& Cached(const char* sql) const;
    // Adds the term index to a file that has none (memories made before it existed).
    void AddTermIndexIfMissing();

    std::string path_;
    sqlite3* db_;
    bool fileWritable_;
    std::string readOnlyReason_;  // why the file is not written although it is ours (ReadOnlyReason)
    int transactionDepth_ = 0;
    mutable bool writableInTransaction_ = false;  // RequireWritable passed in the open transaction
    bool reading_ = false;       // inside BeginReading's read transaction
    int64_t readingDataVersion_ = 0;  // PRAGMA data_version as that transaction began
    int64_t writeRevision_ = 0;  // inside a write transaction
    bool hasRevisions_ = true;   // false for a version 1 file opened read-only
    int64_t dataVersion_ = 0;    // PRAGMA data_version at the last MayHaveChanged
    bool termIndex_ = false;     // the file has the term index
    mutable std::vector<std::pair<const char*, std::unique_ptr<Statement>>> statements_;
};

}  // namespace corvane
