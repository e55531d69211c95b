// The embedded memory store: one SQLite file in WAL mode, every write one transaction, the
// schema versioned through the file's user_version and marked as ours by its application_id.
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
    static constexpr int kSchemaVersion = 1;
    // "CRVN" in the header's application_id field.
    static constexpr int32_t kApplicationId = 0x4352564E;

    // Creates a new memory file; StoreError when the file exists or cannot be made.
    static std::unique_ptr<SqliteStore> Create(const std::string& path, const std::string& sourceLanguage,
                                               const std::string& targetLanguage);
    // Opens an existing memory. StoreError when the file is missing, is not a memory, or has
    // a newer schema; the file is never changed by a failed open.
    static std::unique_ptr<SqliteStore> Open(const std::string& path);
    ~SqliteStore() override;

    MemoryInfo Info() const override;
    bool ReadOnly() const override;
    std::string Location() const override { return path_; }
    std::optional<UnitRecord> Unit(UnitId id) const override;
    std::size_t UnitCount() const override;
    void ForEachUnit(const std::function<void(const UnitRecord&)>& visit) const override;
    void ForEachUnitText(Side side, const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const override;
    std::vector<TermRecord> Terms() const override;
    bool HasTermIndex() const override;
    std::size_t TermCount() const override;
    std::vector<TermRecord> UnindexedTerms() const override;
    void IndexTerm(int64_t id, const std::string& firstKey) override;
    std::vector<TermRecord> TermsByFirstKey(const std::string& firstKey) const override;
    bool HoldsTerm(const std::string& source, const std::string& target) const override;
    UnitId InsertUnit(const UnitRecord& unit) override;
    void UpdateUnit(const UnitRecord& unit) override;
    int64_t InsertTerm(const TermRecord& term) override;
    void SetWriteProtected(bool on) override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;

private:
    class Statement;
    SqliteStore(std::string path, sqlite3* db, bool fileWritable);
    void Execute(const char* sql) const;
    [[noreturn]] void Fail(const std::string& what) const;
    void RequireWritable() const;
    std::string ReadInfo(const char* key) const;
    void WriteInfo(const char* key, const std::string& value);
    Statement& Prepared(const char* sql) const;
    // Adds the term index to a file that has none (memories made before it existed).
    void AddTermIndexIfMissing();

    std::string path_;
    sqlite3* db_;
    bool fileWritable_;
    int transactionDepth_ = 0;
    bool termIndex_ = false;
    mutable std::vector<std::pair<const char*, std::unique_ptr<Statement>>> statements_;
};

}  // namespace corvane
