// The server memory store: a memory in a PostgreSQL database (schema "corvane"), shared live by
// every process that has it open. Writers take their turn on the memory's one state row, which
// also numbers the revisions; the check before a search reads that revision (one short round
// trip), so a store is found by every other process's next search. A lost connection fails the
// call with StoreError and is made again on the next call.
#pragma once
#include <chrono>
#include <memory>
#include <unordered_map>
#include <optional>
#include <string>
#include <vector>

#include "corvane/MemoryStore.h"

struct pg_conn;

namespace corvane {

class PgStore : public MemoryStore {
public:
    // The schema this build reads and writes (memory_info "schema_version").
    // Version 2 adds what the server finds search candidates by; a memory of version 1 is
    // upgraded by an open whose role owns the tables (SetUnitKeyer), and searched as before
    // by any other.
    static constexpr int kSchemaVersion = 2;

    // Makes the memory's tables in the database the connection string names; StoreError when
    // the database already holds a memory or the tables cannot be made (all or nothing).
    static std::unique_ptr<PgStore> Create(const std::string& connection, const std::string& sourceLanguage,
                                           const std::string& targetLanguage);
    // MissingMemoryError when the database holds no memory; StoreError when it cannot be
    // reached or holds a newer schema.
    static std::unique_ptr<PgStore> Open(const std::string& connection);
    // The connection's parameters as `keyword=value` pairs, without the password: what
    // messages and the memory's name show.
    static std::string DisplayName(const std::string& connection);
    ~PgStore() override;

    MemoryInfo Info() const override;
    bool ReadOnly() const override;
    std::string ReadOnlyReason() const override { return privileged_ ? std::string() : "the role may not write its tables"; }
    std::string Location() const override { return display_; }
    void RequireReachable() override;
    std::optional<UnitRecord> Unit(UnitId id) const override;
    std::size_t UnitCount() const override;
    void ForEachUnit(const std::function<void(const UnitRecord&)>& visit) const override;
    void ForEachUnitText(Side side, const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const override;
    std::vector<TermRecord> Terms() const override;
    int64_t Revision() const override;
    bool MayHaveChanged() override;
    void BeginChangeCheck() override;
    void ForEachUnitAfter(int64_t revision, const std::function<void(const UnitRecord&)>& visit) const override;
    std::vector<TermRecord> TermsAfter(int64_t termId) const override;
    UnitId InsertUnit(const UnitRecord& unit) override;
    void UpdateUnit(const UnitRecord& unit) override;
    int64_t InsertTerm(const TermRecord& term) override;
    void SetWriteProtected(bool on) override;
    void SetUnitKeyer(UnitKeyer keyer) override;
    bool FindsCandidates() const override { return schemaVersion_ >= 2; }
    void ForEachCandidate(const CandidateQuery& query,
                          const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const override;
    void ForEachUnitHolding(Side side, const std::vector<int64_t>& words,
                            const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const override;
    void Prefetch(const std::vector<UnitId>& ids) const override;
    void Begin() override;
    void Commit() override;
    void Rollback() override;

private:
    class Result;
    class UnitCache;
    PgStore(std::string connection, std::string display);
    static void RequireReadable(const std::string& connection, const char* what);
    void Connect() const;
    void EnsureConnected() const;
    bool Connected() const;
    // One statement with text parameters; pending inserts are sent first unless told not to.
    Result Exec(const std::string& sql, const std::vector<std::string>& params = {}, bool sendPending = true) const;
    void FlushPending() const;
    // Statements sent together and answered together (one round trip): each one's result, or
    // StoreError naming the first that failed (those after it are not run).
    struct Statement {
        std::string sql;
        std::vector<std::string> params;
    };
    std::vector<Result> ExecPipeline(const std::vector<Statement>& statements) const;
    // The pending inserts as single-row INSERTs when they are few (one round trip with what
    // follows them), else sent now by COPY and none returned.
    std::vector<Statement> TakePendingAsInserts() const;
    void CopyIn(const std::string& statement, std::size_t rows, const std::function<std::string(std::size_t)>& line) const;
    std::string KeyFields(const UnitRecord& unit, bool withForm) const;
    void AddCandidateKeys();
    void UpdateKeyIndexesDirectly();
    bool HasFormColumn() const;
    void AddSourceForms();
    const std::unordered_map<int64_t, double>& WordFrequencies() const;
    std::vector<int64_t> WordsToGoBy(const CandidateQuery& query, std::size_t words, std::size_t need) const;
    // Takes the answer of a change check sent before (or learns that none came).
    void CollectChangeCheck() const;
    [[noreturn]] void Fail(const std::string& what) const;
    std::string ReadInfo(const std::string& key) const;
    void RequireWritable() const;

    std::string connection_;  // as given: may hold a password, so it is never shown
    std::string display_;
    mutable pg_conn* conn_ = nullptr;
    mutable bool reconnected_ = false;  // what happened meanwhile is not known
    mutable bool connectionLost_ = false;  // the server said it is going away
    int64_t seenRevision_ = 0;          // at the last MayHaveChanged
    mutable bool checkSent_ = false;    // a change check is on its way
    mutable std::optional<int64_t> checkedRevision_;  // its answer
    bool privileged_ = false;           // the role may write the memory's tables
    int schemaVersion_ = 0;
    bool hasForms_ = false;  // the units table keeps each unit's source form
    UnitKeyer keyer_;
    mutable std::unordered_map<int64_t, double> frequencies_;  // share of units per common word key
    mutable std::optional<std::chrono::steady_clock::time_point> frequenciesRead_;
    int transactionDepth_ = 0;
    int64_t writeRevision_ = 0;
    bool protectedInTransaction_ = false;
    // Ids are given here, under the write turn: nobody else can take one meanwhile.
    int64_t nextUnitId_ = 0, nextTermId_ = 0;
    // Inserts of the open transaction not yet sent: they go in batches (COPY).
    mutable std::vector<UnitRecord> pendingUnits_;
    mutable std::vector<TermRecord> pendingTerms_;
    // Units as last read: every search reads its matches' units, and the server is a round
    // trip away. Kept current by ForEachUnitAfter, which the memory calls before it reads.
    std::unique_ptr<UnitCache> cache_;
};

}  // namespace corvane
