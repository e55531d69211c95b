// The SQLite memory store. Every SQLite return code is checked; a failure raises StoreError
// with SQLite's own message, and an open transaction is then rolled back by its owner.
#include "corvane/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "corvane/Dates.h"

namespace corvane {
namespace {

constexpr int kBusyTimeoutMs = 5000;
constexpr int kPageCacheKiB = 64 * 1024;  // at most this much of the file kept in memory

const char* const kSchema = R"sql(
CREATE TABLE memory_info(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE units(
  id INTEGER PRIMARY KEY,
  source_text TEXT NOT NULL, source_markup TEXT NOT NULL, source_rtf TEXT NOT NULL, source_format TEXT NOT NULL,
  target_text TEXT NOT NULL, target_markup TEXT NOT NULL, target_rtf TEXT NOT NULL, target_format TEXT NOT NULL,
  created_at TEXT NOT NULL, created_by TEXT NOT NULL, changed_at TEXT NOT NULL, changed_by TEXT NOT NULL,
  last_used_at TEXT NOT NULL, usage_count INTEGER NOT NULL);
CREATE TABLE terms(
  id INTEGER PRIMARY KEY, source_term TEXT NOT NULL, target_term TEXT NOT NULL,
  part_of_speech TEXT NOT NULL, note TEXT NOT NULL);
)sql";

// The termbase's index, an addition within schema 1: files made before it get it when they are
// next opened for writing.
const char* const kTermIndexSchema = R"sql(
CREATE TABLE IF NOT EXISTS term_keys(term_id INTEGER PRIMARY KEY, first_key TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS term_keys_by_key ON term_keys(first_key);
CREATE INDEX IF NOT EXISTS terms_by_text ON terms(source_term, target_term);
)sql";

const char* const kUnitColumns =
    "id, source_text, source_markup, source_rtf, source_format, target_text, target_markup, target_rtf, "
    "target_format, created_at, created_by, changed_at, changed_by, last_used_at, usage_count";

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

}  // namespace

class SqliteStore::Statement {
public:
    Statement(const SqliteStore& owner, const char* sql) : owner_(owner) {
        if (sqlite3_prepare_v2(owner.db_, sql, -1, &statement_, nullptr) != SQLITE_OK) owner.Fail("prepare");
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement& Reset() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
        next_ = 1;
        return *this;
    }
    Statement& Bind(const std::string& text) {
        Check(sqlite3_bind_text(statement_, next_++, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
        return *this;
    }
    Statement& Bind(int64_t value) {
        Check(sqlite3_bind_int64(statement_, next_++, value));
        return *this;
    }
    // True while a row is there.
    bool Step() {
        const int rc = sqlite3_step(statement_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        sqlite3_reset(statement_);
        owner_.Fail("step");
    }
    void Run() {
        while (Step()) {
        }
    }
    std::string Text(int column) const {
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return data ? std::string(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column))) : std::string();
    }
    int64_t Integer(int column) const { return sqlite3_column_int64(statement_, column); }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) owner_.Fail("bind");
    }
    const SqliteStore& owner_;
    sqlite3_stmt* statement_ = nullptr;
    int next_ = 1;
};

namespace {

UnitRecord ReadUnit(const auto& row) {
    UnitRecord unit;
    unit.id = row.Integer(0);
    unit.source = {row.Text(1), row.Text(2), row.Text(3), row.Text(4)};
    unit.target = {row.Text(5), row.Text(6), row.Text(7), row.Text(8)};
    unit.createdAt = row.Text(9);
    unit.createdBy = row.Text(10);
    unit.changedAt = row.Text(11);
    unit.changedBy = row.Text(12);
    unit.lastUsedAt = row.Text(13);
    unit.usageCount = static_cast<int32_t>(row.Integer(14));
    return unit;
}

}  // namespace

SqliteStore::SqliteStore(std::string path, sqlite3* db, bool fileWritable)
    : path_(std::move(path)), db_(db), fileWritable_(fileWritable) {}

SqliteStore::~SqliteStore() {
    statements_.clear();
    sqlite3_close_v2(db_);
}

void SqliteStore::Fail(const std::string& what) const {
    throw StoreError("memory " + path_ + ": " + what + ": " + sqlite3_errmsg(db_));
}

void SqliteStore::Execute(const char* sql) const {
    char* message = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        throw StoreError("memory " + path_ + ": " + text);
    }
}

SqliteStore::Statement& SqliteStore::Prepared(const char* sql) const {
    for (auto& [key, statement] : statements_)
        if (key == sql) return statement->Reset();
    statements_.emplace_back(sql, std::make_unique<Statement>(*this, sql));
    return *statements_.back().second;
}

std::unique_ptr<SqliteStore> SqliteStore::Create(const std::string& path, const std::string& sourceLanguage,
                                                 const std::string& targetLanguage) {
    if (FileExists(path)) throw StoreError("cannot create memory " + path + ": the file exists");
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw StoreError("cannot create memory " + path + ": " + message);
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, db, true));
    try {
        store->Execute("PRAGMA journal_mode=WAL");
        store->Execute("PRAGMA synchronous=FULL");
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        store->Begin();
        store->Execute(kSchema);
        store->Execute(kTermIndexSchema);
        store->termIndex_ = true;
        store->Execute(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        store->Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        store->WriteInfo("source_language", sourceLanguage);
        store->WriteInfo("target_language", targetLanguage);
        store->WriteInfo("write_protected", "0");
        store->WriteInfo("created_at", NowTmxDate());
        store->Commit();
    } catch (...) {
        store.reset();
        ::unlink(path.c_str());
        ::unlink((path + "-wal").c_str());
        ::unlink((path + "-shm").c_str());
        throw;
    }
    return store;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
    if (!FileExists(path)) throw StoreError("cannot open memory " + path + ": no such file");
    const bool writable = ::access(path.c_str(), W_OK) == 0;
    sqlite3* db = nullptr;
    const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw StoreError("cannot open memory " + path + ": " + message);
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, db, writable));
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Look before touching: nothing may be written to a file that is not ours.
    int64_t applicationId = 0, version = 0;
    try {
        Statement& id = store->Prepared("PRAGMA application_id");
        if (id.Step()) applicationId = id.Integer(0);
        Statement& user = store->Prepared("PRAGMA user_version");
        if (user.Step()) version = user.Integer(0);
    } catch (const StoreError&) {
        throw StoreError("cannot open " + path + ": not a Corvane memory (" + sqlite3_errmsg(db) + ")");
    }
    if (applicationId != kApplicationId) throw StoreError("cannot open " + path + ": not a Corvane memory");
    if (version > kSchemaVersion)
        throw StoreError("cannot open " + path + ": the memory has schema version " + std::to_string(version) +
                         ", newer than this Corvane reads (" + std::to_string(kSchemaVersion) + ")");
    if (version < 1) throw StoreError("cannot open " + path + ": the memory's schema version is not set");
    store->Execute("PRAGMA synchronous=FULL");
    // Every search reads its matches' units: keep the pages in the connection's own cache rather
    // than asking the system for them again (it fills only as pages are read).
    store->Execute(("PRAGMA cache_size=-" + std::to_string(kPageCacheKiB)).c_str());
    store->AddTermIndexIfMissing();
    return store;
}

std::string SqliteStore::ReadInfo(const char* key) const {
    Statement& s = Prepared("SELECT value FROM memory_info WHERE key = ?");
    s.Bind(std::string(key));
    return s.Step() ? s.Text(0) : std::string();
}

void SqliteStore::WriteInfo(const char* key, const std::string& value) {
    Prepared("INSERT INTO memory_info(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        .Bind(std::string(key))
        .Bind(value)
        .Run();
}

MemoryInfo SqliteStore::Info() const {
    MemoryInfo info;
    info.sourceLanguage = ReadInfo("source_language");
    info.targetLanguage = ReadInfo("target_language");
    info.readOnly = ReadOnly();
    info.createdAt = ReadInfo("created_at");
    return info;
}

// Read afresh each time: another process may protect the file while it is open here.
bool SqliteStore::ReadOnly() const { return !fileWritable_ || ReadInfo("write_protected") == "1"; }

void SqliteStore::RequireWritable() const {
    if (!fileWritable_) throw ReadOnlyError("memory " + path_ + " cannot be written: the file is read-only");
    if (ReadInfo("write_protected") == "1") throw ReadOnlyError("memory " + path_ + " is write-protected");
}

std::optional<UnitRecord> SqliteStore::Unit(UnitId id) const {
    static const std::string sql = std::string("SELECT ") + kUnitColumns + " FROM units WHERE id = ?";
    Statement& s = Prepared(sql.c_str());
    s.Bind(id);
    if (!s.Step()) return std::nullopt;
    return ReadUnit(s);
}

std::size_t SqliteStore::UnitCount() const {
    Statement& s = Prepared("SELECT count(*) FROM units");
    return s.Step() ? static_cast<std::size_t>(s.Integer(0)) : 0;
}

void SqliteStore::ForEachUnit(const std::function<void(const UnitRecord&)>& visit) const {
    const std::string sql = std::string("SELECT ") + kUnitColumns + " FROM units ORDER BY id";
    Statement s(*this, sql.c_str());
    while (s.Step()) visit(ReadUnit(s));
}

void SqliteStore::ForEachUnitText(Side side, const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const {
    Statement s(*this, side == Side::Source
                           ? "SELECT id, source_text, created_at, changed_at, last_used_at FROM units ORDER BY id"
                           : "SELECT id, target_text, created_at, changed_at, last_used_at FROM units ORDER BY id");
    while (s.Step()) {
        const uint64_t recency = std::max({RecencyOf(s.Text(2)), RecencyOf(s.Text(3)), RecencyOf(s.Text(4))});
        visit(s.Integer(0), s.Text(1), recency);
    }
}

std::vector<TermRecord> SqliteStore::Terms() const {
    std::vector<TermRecord> terms;
    Statement s(*this, "SELECT id, source_term, target_term, part_of_speech, note FROM terms ORDER BY id");
    while (s.Step()) terms.push_back({s.Integer(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)});
    return terms;
}

UnitId SqliteStore::InsertUnit(const UnitRecord& unit) {
    RequireWritable();
    Statement& s = Prepared(
        "INSERT INTO units(source_text, source_markup, source_rtf, source_format, target_text, target_markup, "
        "target_rtf, target_format, created_at, created_by, changed_at, changed_by, last_used_at, usage_count) "
        "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    s.Bind(unit.source.text).Bind(unit.source.markup).Bind(unit.source.rtf).Bind(unit.source.format);
    s.Bind(unit.target.text).Bind(unit.target.markup).Bind(unit.target.rtf).Bind(unit.target.format);
    s.Bind(unit.createdAt).Bind(unit.createdBy).Bind(unit.changedAt).Bind(unit.changedBy).Bind(unit.lastUsedAt);
    s.Bind(static_cast<int64_t>(unit.usageCount));
    s.Run();
    return sqlite3_last_insert_rowid(db_);
}

void SqliteStore::UpdateUnit(const UnitRecord& unit) {
    RequireWritable();
    Statement& s = Prepared(
        "UPDATE units SET source_text = ?, source_markup = ?, source_rtf = ?, source_format = ?, target_text = ?, "
        "target_markup = ?, target_rtf = ?, target_format = ?, created_at = ?, created_by = ?, changed_at = ?, "
        "changed_by = ?, last_used_at = ?, usage_count = ? WHERE id = ?");
    s.Bind(unit.source.text).Bind(unit.source.markup).Bind(unit.source.rtf).Bind(unit.source.format);
    s.Bind(unit.target.text).Bind(unit.target.markup).Bind(unit.target.rtf).Bind(unit.target.format);
    s.Bind(unit.createdAt).Bind(unit.createdBy).Bind(unit.changedAt).Bind(unit.changedBy).Bind(unit.lastUsedAt);
    s.Bind(static_cast<int64_t>(unit.usageCount)).Bind(unit.id);
    s.Run();
    if (sqlite3_changes(db_) != 1) throw StoreError("memory " + path_ + ": no unit " + std::to_string(unit.id));
}

int64_t SqliteStore::InsertTerm(const TermRecord& term) {
    RequireWritable();
    Prepared("INSERT INTO terms(source_term, target_term, part_of_speech, note) VALUES(?, ?, ?, ?)")
        .Bind(term.source)
        .Bind(term.target)
        .Bind(term.partOfSpeech)
        .Bind(term.note)
        .Run();
    return sqlite3_last_insert_rowid(db_);
}

void SqliteStore::SetWriteProtected(bool on) {
    if (!fileWritable_) throw ReadOnlyError("memory " + path_ + " cannot be written: the file is read-only");
    StoreTransaction transaction(*this);
    WriteInfo("write_protected", on ? "1" : "0");
    transaction.Commit();
}

void SqliteStore::Begin() {
    // Nested use joins the outer transaction: the outermost owner decides.
    if (transactionDepth_++ == 0) {
        try {
            Execute("BEGIN IMMEDIATE");
        } catch (...) {
            --transactionDepth_;
            throw;
        }
    }
}

void SqliteStore::Commit() {
    if (transactionDepth_ == 0) throw StoreError("memory " + path_ + ": commit without a transaction");
    if (--transactionDepth_ == 0) Execute("COMMIT");
}

void SqliteStore::Rollback() {
    if (transactionDepth_ == 0) return;
    transactionDepth_ = 0;
    Execute("ROLLBACK");
}

// The term index.

void SqliteStore::AddTermIndexIfMissing() {
    Statement& s = Prepared("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'term_keys'");
    termIndex_ = s.Step() && s.Integer(0) == 1;
    s.Reset();  // a statement left on its row would keep its read snapshot
    if (termIndex_ || !fileWritable_ || ReadInfo("write_protected") == "1") return;
    // The index only speeds lookups up: when it cannot be added now (another process keeps
    // writing past the busy timeout), this connection holds the terms instead.
    try {
        StoreTransaction transaction(*this);
        Execute(kTermIndexSchema);
        transaction.Commit();
        termIndex_ = true;
    } catch (const StoreError&) {
    }
}

bool SqliteStore::HasTermIndex() const { return termIndex_; }

std::size_t SqliteStore::TermCount() const {
    Statement& s = Prepared("SELECT count(*) FROM terms");
    const std::size_t count = s.Step() ? static_cast<std::size_t>(s.Integer(0)) : 0;
    s.Reset();
    return count;
}

std::vector<TermRecord> SqliteStore::UnindexedTerms() const {
    std::vector<TermRecord> terms;
    if (!termIndex_) return Terms();
    // Keys are given in id order, so the unkeyed terms are those past the last keyed one.
    Statement& s = Prepared(
        "SELECT id, source_term, target_term, part_of_speech, note FROM terms "
        "WHERE id > (SELECT coalesce(max(term_id), 0) FROM term_keys) ORDER BY id");
    while (s.Step()) terms.push_back({s.Integer(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)});
    return terms;
}

void SqliteStore::IndexTerm(int64_t id, const std::string& firstKey) {
    if (!fileWritable_) throw ReadOnlyError("memory " + path_ + " cannot be written: the file is read-only");
    Prepared("INSERT OR REPLACE INTO term_keys(term_id, first_key) VALUES(?, ?)").Bind(id).Bind(firstKey).Run();
}

std::vector<TermRecord> SqliteStore::TermsByFirstKey(const std::string& firstKey) const {
    std::vector<TermRecord> terms;
    Statement& s = Prepared(
        "SELECT t.id, t.source_term, t.target_term, t.part_of_speech, t.note FROM term_keys k "
        "JOIN terms t ON t.id = k.term_id WHERE k.first_key = ? ORDER BY t.id");
    s.Bind(firstKey);
    while (s.Step()) terms.push_back({s.Integer(0), s.Text(1), s.Text(2), s.Text(3), s.Text(4)});
    return terms;
}

bool SqliteStore::HoldsTerm(const std::string& source, const std::string& target) const {
    Statement& s = Prepared("SELECT 1 FROM terms WHERE source_term = ? AND target_term = ? LIMIT 1");
    s.Bind(source).Bind(target);
    const bool held = s.Step();
    s.Reset();
    return held;
}

}  // namespace corvane
