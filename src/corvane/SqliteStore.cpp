// The SQLite memory store. Every SQLite return code is checked; a failure raises StoreError
// with SQLite's own message, and an open transaction is then rolled back by its owner.
#include "corvane/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>

#include "corvane/Dates.h"
#include "corvane/IndexImage.h"

namespace corvane {
namespace {

// How long a write waits while another process writes: long enough for a large import in
// another process to commit (a 100k-unit import holds the file for about three seconds).
constexpr int kBusyTimeoutMs = 30000;
constexpr int kPageCacheKiB = 64 * 1024;  // at most this much of the file kept in memory
// A connection belongs to one store, which one thread uses at a time (the memory over it is not
// shared between threads either): SQLite need not lock the connection at every call.
constexpr int kConnectionFlags = SQLITE_OPEN_NOMUTEX;

const char* const kSchema = R"sql(
CREATE TABLE memory_info(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE units(
  id INTEGER PRIMARY KEY,
  source_text TEXT NOT NULL, source_markup TEXT NOT NULL, source_rtf TEXT NOT NULL, source_format TEXT NOT NULL,
  target_text TEXT NOT NULL, target_markup TEXT NOT NULL, target_rtf TEXT NOT NULL, target_format TEXT NOT NULL,
  created_at TEXT NOT NULL, created_by TEXT NOT NULL, changed_at TEXT NOT NULL, changed_by TEXT NOT NULL,
  last_used_at TEXT NOT NULL, usage_count INTEGER NOT NULL, revision INTEGER NOT NULL DEFAULT 0);
CREATE INDEX units_by_revision ON units(revision);
CREATE TABLE terms(
  id INTEGER PRIMARY KEY, source_term TEXT NOT NULL, target_term TEXT NOT NULL,
  part_of_speech TEXT NOT NULL, note TEXT NOT NULL);
)sql";

// The termbase's index, an addition that needs no new schema version: files made before it get
// it when they are next opened for writing.
const char* const kTermIndexSchema = R"sql(
CREATE TABLE IF NOT EXISTS term_keys(term_id INTEGER PRIMARY KEY, first_key TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS term_keys_by_key ON term_keys(first_key);
CREATE INDEX IF NOT EXISTS terms_by_text ON terms(source_term, target_term);
)sql";

// The memory's index, kept in parts (a blob may not exceed a gigabyte) with the revision it
// holds every change up to. Added when an index is first kept: files without it open as before,
// their index built from the units.
const char* const kIndexImageSchema =
    "CREATE TABLE IF NOT EXISTS index_image(part INTEGER PRIMARY KEY, revision INTEGER NOT NULL, bytes BLOB NOT NULL)";
constexpr std::size_t kIndexImagePart = std::size_t{256} << 20;

const char* const kDataVersion = "PRAGMA data_version";

const char* const kUnitColumns =
    "id, source_text, source_markup, source_rtf, source_format, target_text, target_markup, target_rtf, "
    "target_format, created_at, created_by, changed_at, changed_by, last_used_at, usage_count";

// What version 1 lacks.
const char* const kUpgradeFrom1 = R"sql(
ALTER TABLE units ADD COLUMN revision INTEGER NOT NULL DEFAULT 0;
CREATE INDEX units_by_revision ON units(revision);
INSERT INTO memory_info(key, value) VALUES('revision', '0') ON CONFLICT(key) DO NOTHING;
-- Revisions begin again here: an index kept under the old count would pass for current.
DROP TABLE IF EXISTS index_image;
)sql";

bool FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

// Beside the memory, hidden, and different for every process making one.
std::string CreationNameFor(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return directory + "." + name + ".creating-" + std::to_string(::getpid());
}

void RemoveDatabaseFiles(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((path + suffix).c_str());
}

// Renames `from` to `to` unless `to` exists (errno EEXIST then). Where the file system cannot
// rename that way, a hard link does the same.
bool PublishWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    ::unlink(from.c_str());
    return true;
}

// The reason a system error code gives, in brackets; nothing for none.
std::string SystemReason(int error) { return error ? " (" + std::string(std::strerror(error)) + ")" : std::string(); }

std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// Why this process may not write the file itself; empty when it may.
std::string FileWriteRefusal(const std::string& path) {
    if (::access(path.c_str(), W_OK) == 0) return {};
    return errno == EROFS ? "the file system is read-only" : "the file is read-only";
}

// Why the folder cannot take the journal and its shared index, which live beside the memory;
// empty when it can.
std::string FolderWriteRefusal(const std::string& path) {
    if (::access(FolderOf(path).c_str(), W_OK) == 0) return {};
    const int error = errno;
    if (error == EROFS) return "the file system is read-only";
    return "its folder cannot be written" + SystemReason(error);
}

// The path as an SQLite file: URI, so that URI parameters can go with it.
std::string FileUri(const std::string& path) {
    std::error_code ignored;
    const std::string absolute = std::filesystem::absolute(path, ignored).string();
    std::string uri = "file:";
    for (const unsigned char c : absolute) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += static_cast<char>(c);
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            uri += escaped;
        }
    }
    return uri;
}

// A journal with content: some connection has committed writes not yet copied into the file.
bool HasJournalContent(const std::string& path) {
    struct stat info {};
    return ::stat((path + "-wal").c_str(), &info) == 0 && info.st_size > 0;
}

// Makes a rename durable: the directory entry reaches the disk too.
void SyncDirectoryOf(const std::string& path) {
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;  // the rename stands; only its durability across a power cut is not confirmed
    ::fsync(fd);
    ::close(fd);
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
    // Not copied: the text must stay until the statement has run (a unit's fields, bound by
    // the hundred thousand in an import).
    Statement& BindKept(const std::string& text) {
        Check(sqlite3_bind_text(statement_, next_++, text.data(), static_cast<int>(text.size()), SQLITE_STATIC));
        return *this;
    }
    // The bytes must stay until the statement has run.
    Statement& BindBlob(std::string_view bytes) {
        Check(sqlite3_bind_blob64(statement_, next_++, bytes.data(), bytes.size(), SQLITE_STATIC));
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
    std::string_view Blob(int column) const {
        const auto* data = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)))
                    : std::string_view();
    }

private:
    void Check(int rc) const {
        if (rc != SQLITE_OK) owner_.Fail("bind");
    }
    const SqliteStore& owner_;
    sqlite3_stmt* statement_ = nullptr;
    int next_ = 1;
};

class SqliteStore::Lease {
public:
    explicit Lease(Statement& statement) : statement_(statement) {}
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    // A statement left on a row would keep its read transaction, and so an old snapshot of the
    // file, open: later reads would miss other processes' commits and BEGIN IMMEDIATE would
    // fail at once instead of waiting.
    ~Lease() { statement_.Reset(); }
    Statement* operator->() const { return &statement_; }
    Statement& operator*() const { return statement_; }

private:
    Statement& statement_;
};

namespace {

// A term row selected as "id, source_term, target_term, part_of_speech, note".
TermRecord ReadTerm(const auto& row) { return {row.Integer(0), row.Text(1), row.Text(2), row.Text(3), row.Text(4)}; }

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
    // Where the file system failed, its own reason too ("No space left on device").
    const int primary = sqlite3_errcode(db_);
    const bool fromSystem = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
    throw StoreError("memory " + path_ + ": " + what + ": " + sqlite3_errmsg(db_) +
                     (fromSystem ? SystemReason(sqlite3_system_errno(db_)) : std::string()));
}

void SqliteStore::Execute(const char* sql) const {
    char* message = nullptr;
    if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message); rc != SQLITE_OK) {
        const std::string text = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        const int primary = rc & 0xff;
        const bool fromSystem = primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN;
        throw StoreError("memory " + path_ + ": " + text + (fromSystem ? SystemReason(sqlite3_system_errno(db_)) : std::string()));
    }
}

SqliteStore::Statement& SqliteStore::Cached(const char* sql) const {
    for (auto& [key, statement] : statements_)
        if (key == sql) return statement->Reset();
    statements_.emplace_back(sql, std::make_unique<Statement>(*this, sql));
    return *statements_.back().second;
}

SqliteStore::Lease SqliteStore::Prepared(const char* sql) const { return Lease(Cached(sql)); }

sqlite3* SqliteStore::OpenConnection(const std::string& file, int flags, const std::string& what) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, flags | kConnectionFlags, nullptr) != SQLITE_OK) {
        const std::string message = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw StoreError("cannot " + what + ": " + message);
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return db;
}

std::unique_ptr<SqliteStore> SqliteStore::Create(const std::string& path, const std::string& sourceLanguage,
                                                 const std::string& targetLanguage) {
    if (FileExists(path)) throw StoreError("cannot create memory " + path + ": the file exists");
    // SQLite's own message would not say why ("unable to open database file").
    if (!FileExists(FolderOf(path))) throw StoreError("cannot create memory " + path + ": there is no folder " + FolderOf(path));
    if (const std::string refusal = FolderWriteRefusal(path); !refusal.empty())
        throw StoreError("cannot create memory " + path + ": " + refusal);
    const std::string building = CreationNameFor(path);
    RemoveDatabaseFiles(building);  // left by a creation of a process that had our id and died
    try {
        // Messages name the memory being made, not the temporary file.
        std::unique_ptr<SqliteStore> store(
            new SqliteStore(path, OpenConnection(building, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, "create memory " + path), true));
        store->Execute("PRAGMA journal_mode=WAL");
        store->Execute("PRAGMA synchronous=FULL");
        store->Execute("BEGIN IMMEDIATE");
        store->Execute(kSchema);
        store->Execute(kTermIndexSchema);
        store->Execute(("PRAGMA application_id=" + std::to_string(kApplicationId)).c_str());
        store->Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        store->WriteInfo("source_language", sourceLanguage);
        store->WriteInfo("target_language", targetLanguage);
        store->WriteInfo("write_protected", "0");
        store->WriteInfo("created_at", NowTmxDate());
        store->WriteInfo("revision", "0");
        store->Execute("COMMIT");
        // Closing the only connection checkpoints the journal into the file and removes it:
        // the file alone is then the whole memory.
    } catch (...) {
        RemoveDatabaseFiles(building);
        throw;
    }
    if (!PublishWithoutReplacing(building, path)) {
        const int error = errno;
        RemoveDatabaseFiles(building);
        throw StoreError("cannot create memory " + path + ": " +
                         (error == EEXIST ? std::string("the file exists") : std::string(std::strerror(error))));
    }
    SyncDirectoryOf(path);
    return Open(path);
}

// Why an attempt at opening failed, sorted by what can be done about it.
struct SqliteStore::OpenAttempt {
    enum class Failure {
        None,
        NotADatabase,
        DiskFull,     // the journal or its shared index cannot grow
        CannotWrite,  // a read-only file, folder or file system
        Other
    };
    std::unique_ptr<SqliteStore> store;
    int64_t applicationId = 0;
    int64_t version = 0;
    Failure failure = Failure::None;
    std::string message;  // SQLite's
    int systemError = 0;  // errno behind it, 0 when none

    // A failure that reading alone may get past.
    bool MayStillBeRead() const { return failure == Failure::DiskFull || failure == Failure::CannotWrite; }

    // Why the memory can be read but not written from here.
    std::string ReadOnlyReason(const std::string& path) const {
        if (failure == Failure::DiskFull) return "the disk is full" + SystemReason(systemError ? systemError : ENOSPC);
        std::string reason = FolderWriteRefusal(path);
        return reason.empty() ? message + SystemReason(systemError) : reason;
    }

    StoreError Error(const std::string& path) const {
        switch (failure) {
            case Failure::NotADatabase: return StoreError("cannot open " + path + ": not a Corvane memory (" + message + ")");
            case Failure::DiskFull:
            case Failure::CannotWrite: return StoreError("cannot open memory " + path + ": " + ReadOnlyReason(path));
            default: return StoreError("cannot open memory " + path + ": " + message + SystemReason(systemError));
        }
    }

    void Classify(sqlite3* db, int code) {
        message = db ? sqlite3_errmsg(db) : "out of memory";
        systemError = db ? sqlite3_system_errno(db) : 0;
        const int primary = code & 0xff;
        if (primary == SQLITE_NOTADB) failure = Failure::NotADatabase;
        else if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT) failure = Failure::DiskFull;
        else if (primary == SQLITE_READONLY || primary == SQLITE_CANTOPEN || primary == SQLITE_PERM ||
                 systemError == EROFS || systemError == EACCES || systemError == EPERM)
            failure = Failure::CannotWrite;
        else failure = Failure::Other;
    }
};

namespace {

// Reads one integer PRAGMA into `value`; SQLITE_OK or the code that failed, its message left on
// the connection.
int ReadPragma(sqlite3* db, const char* sql, int64_t& value) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW) value = sqlite3_column_int64(statement, 0);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE) rc = SQLITE_OK;
        else rc = sqlite3_extended_errcode(db);
    }
    if (rc != SQLITE_OK) {
        // The message stays on the connection while the statement is still there.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    return rc;
}

}  // namespace

SqliteStore::OpenAttempt SqliteStore::TryOpen(const std::string& path, Access access) {
    OpenAttempt attempt;
    const int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    // An immutable file is read without locks and without the shared index beside it.
    const std::string name = access == Access::Immutable ? FileUri(path) + "?immutable=1" : path;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags | kConnectionFlags | (access == Access::Immutable ? SQLITE_OPEN_URI : 0),
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        // Look before touching: nothing may be written to a file that is not ours.
        rc = ReadPragma(db, "PRAGMA application_id", attempt.applicationId);
        if (rc == SQLITE_OK) rc = ReadPragma(db, "PRAGMA user_version", attempt.version);
    }
    if (rc != SQLITE_OK) {
        attempt.Classify(db, rc);
        sqlite3_close_v2(db);
        return attempt;
    }
    attempt.store.reset(new SqliteStore(path, db, access == Access::ReadWrite));
    return attempt;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
    if (!FileExists(path)) throw MissingMemoryError("cannot open memory " + path + ": no such file");
    std::string readOnlyReason = FileWriteRefusal(path);
    OpenAttempt attempt;
    if (readOnlyReason.empty()) {
        attempt = TryOpen(path, Access::ReadWrite);
        if (!attempt.store && !attempt.MayStillBeRead()) throw attempt.Error(path);
        if (!attempt.store) readOnlyReason = attempt.ReadOnlyReason(path);
    }
    if (!attempt.store) {
        attempt = TryOpen(path, Access::ReadOnly);
        // Reading a journalled file takes its shared index beside it. Where that cannot be made
        // (a read-only folder, a full disk) and no connection has writes in the journal, the file
        // alone is the whole memory and is read as it stands.
        if (!attempt.store && attempt.MayStillBeRead() && !HasJournalContent(path)) {
            const std::string why = attempt.ReadOnlyReason(path);
            attempt = TryOpen(path, Access::Immutable);
            if (!attempt.store && attempt.MayStillBeRead()) throw StoreError("cannot open memory " + path + ": " + why);
        }
        if (!attempt.store) throw attempt.Error(path);
        attempt.store->readOnlyReason_ = readOnlyReason;
    }
    std::unique_ptr<SqliteStore> store = std::move(attempt.store);
    const bool writable = store->fileWritable_;
    const int64_t version = attempt.version;
    if (attempt.applicationId != kApplicationId) throw StoreError("cannot open " + path + ": not a Corvane memory");
    if (version > kSchemaVersion)
        throw StoreError("cannot open " + path + ": the memory has schema version " + std::to_string(version) +
                         ", newer than this Corvane reads (" + std::to_string(kSchemaVersion) + ")");
    if (version < 1) throw StoreError("cannot open " + path + ": the memory's schema version is not set");
    if (version < kSchemaVersion) {
        // A file this process may not write is read as it is; it has no revisions to follow.
        if (writable) store->Upgrade(version);
        else store->hasRevisions_ = false;
    }
    store->Execute("PRAGMA synchronous=FULL");
    // Every search reads its matches' units: keep the pages in the connection's own cache rather
    // than asking the system for them again (it fills only as pages are read).
    store->Execute(("PRAGMA cache_size=-" + std::to_string(kPageCacheKiB)).c_str());
    store->AddTermIndexIfMissing();
    store->dataVersion_ = store->DataVersion();
    return store;
}

void SqliteStore::Upgrade(int64_t version) {
    Execute("BEGIN IMMEDIATE");
    try {
        // Another process may have upgraded the file since we looked.
        int64_t current = version;
        if (auto user = Prepared("PRAGMA user_version"); user->Step()) current = user->Integer(0);
        if (current == 1) {
            Execute(kUpgradeFrom1);
            Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
        }
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

int64_t SqliteStore::DataVersion() const {
    auto s = Prepared(kDataVersion);
    return s->Step() ? s->Integer(0) : 0;
}

std::string SqliteStore::ReadInfo(const char* key) const {
    auto s = Prepared("SELECT value FROM memory_info WHERE key = ?");
    s->Bind(std::string(key));
    return s->Step() ? s->Text(0) : std::string();
}

void SqliteStore::WriteInfo(const char* key, const std::string& value) {
    Prepared("INSERT INTO memory_info(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
        ->Bind(std::string(key))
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
    if (!fileWritable_) throw ReadOnlyError("memory " + path_ + " cannot be written: " + readOnlyReason_);
    // With the write lock held no other process can protect the file: asked once per transaction.
    if (transactionDepth_ > 0 && writableInTransaction_) return;
    if (ReadInfo("write_protected") == "1") throw ReadOnlyError("memory " + path_ + " is write-protected");
    writableInTransaction_ = transactionDepth_ > 0;
}

std::optional<UnitRecord> SqliteStore::Unit(UnitId id) const {
    static const std::string sql = std::string("SELECT ") + kUnitColumns + " FROM units WHERE id = ?";
    auto s = Prepared(sql.c_str());
    s->Bind(id);
    if (!s->Step()) return std::nullopt;
    return ReadUnit(*s);
}

std::size_t SqliteStore::UnitCount() const {
    auto s = Prepared("SELECT count(*) FROM units");
    return s->Step() ? static_cast<std::size_t>(s->Integer(0)) : 0;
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
    while (s.Step()) terms.push_back(ReadTerm(s));
    return terms;
}

int64_t SqliteStore::Revision() const {
    if (transactionDepth_ > 0) return writeRevision_;
    if (!hasRevisions_) return 0;
    auto s = Prepared("SELECT CAST(value AS INTEGER) FROM memory_info WHERE key = 'revision'");
    return s->Step() ? s->Integer(0) : 0;
}

bool SqliteStore::MayHaveChanged() {
    const int64_t now = reading_ ? readingDataVersion_ : DataVersion();
    const bool changed = now != dataVersion_;
    dataVersion_ = now;
    return changed;
}

// The question whether others wrote opens the read transaction that the reads then share: its
// statement is kept on its row, and so the snapshot open, until EndReading.
void SqliteStore::BeginReading() {
    if (reading_ || transactionDepth_ > 0) return;
    Statement& version = Cached(kDataVersion);
    readingDataVersion_ = version.Step() ? version.Integer(0) : 0;
    reading_ = true;
}

void SqliteStore::EndReading() {
    if (!reading_) return;
    reading_ = false;
    Cached(kDataVersion);  // reset: the read transaction ends
}

void SqliteStore::ForEachUnitAfter(int64_t revision, const std::function<void(const UnitRecord&)>& visit) const {
    if (!hasRevisions_) return;
    const std::string sql = std::string("SELECT ") + kUnitColumns + " FROM units WHERE revision > ? ORDER BY revision, id";
    Statement s(*this, sql.c_str());
    s.Bind(revision);
    while (s.Step()) visit(ReadUnit(s));
}

std::vector<TermRecord> SqliteStore::TermsAfter(int64_t termId) const {
    std::vector<TermRecord> terms;
    Statement s(*this, "SELECT id, source_term, target_term, part_of_speech, note FROM terms WHERE id > ? ORDER BY id");
    s.Bind(termId);
    while (s.Step()) terms.push_back(ReadTerm(s));
    return terms;
}

// Every write joins a transaction (its own when none is open), so that it carries the
// transaction's revision.
UnitId SqliteStore::InsertUnit(const UnitRecord& unit) {
    RequireWritable();
    StoreTransaction transaction(*this);
    {
        auto s = Prepared(
            "INSERT INTO units(source_text, source_markup, source_rtf, source_format, target_text, target_markup, "
            "target_rtf, target_format, created_at, created_by, changed_at, changed_by, last_used_at, usage_count, "
            "revision) VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        s->BindKept(unit.source.text).BindKept(unit.source.markup).BindKept(unit.source.rtf).BindKept(unit.source.format);
        s->BindKept(unit.target.text).BindKept(unit.target.markup).BindKept(unit.target.rtf).BindKept(unit.target.format);
        s->BindKept(unit.createdAt).BindKept(unit.createdBy).BindKept(unit.changedAt).BindKept(unit.changedBy).BindKept(unit.lastUsedAt);
        s->Bind(static_cast<int64_t>(unit.usageCount)).Bind(writeRevision_);
        s->Run();
    }
    const UnitId id = sqlite3_last_insert_rowid(db_);
    transaction.Commit();
    return id;
}

void SqliteStore::UpdateUnit(const UnitRecord& unit) {
    RequireWritable();
    StoreTransaction transaction(*this);
    {
        auto s = Prepared(
            "UPDATE units SET source_text = ?, source_markup = ?, source_rtf = ?, source_format = ?, target_text = ?, "
            "target_markup = ?, target_rtf = ?, target_format = ?, created_at = ?, created_by = ?, changed_at = ?, "
            "changed_by = ?, last_used_at = ?, usage_count = ?, revision = ? WHERE id = ?");
        s->BindKept(unit.source.text).BindKept(unit.source.markup).BindKept(unit.source.rtf).BindKept(unit.source.format);
        s->BindKept(unit.target.text).BindKept(unit.target.markup).BindKept(unit.target.rtf).BindKept(unit.target.format);
        s->BindKept(unit.createdAt).BindKept(unit.createdBy).BindKept(unit.changedAt).BindKept(unit.changedBy).BindKept(unit.lastUsedAt);
        s->Bind(static_cast<int64_t>(unit.usageCount)).Bind(writeRevision_).Bind(unit.id);
        s->Run();
    }
    if (sqlite3_changes(db_) != 1) throw StoreError("memory " + path_ + ": no unit " + std::to_string(unit.id));
    transaction.Commit();
}

int64_t SqliteStore::InsertTerm(const TermRecord& term) {
    RequireWritable();
    StoreTransaction transaction(*this);
    Prepared("INSERT INTO terms(source_term, target_term, part_of_speech, note) VALUES(?, ?, ?, ?)")
        ->Bind(term.source)
        .Bind(term.target)
        .Bind(term.partOfSpeech)
        .Bind(term.note)
        .Run();
    const int64_t id = sqlite3_last_insert_rowid(db_);
    transaction.Commit();
    return id;
}

void SqliteStore::SetWriteProtected(bool on) {
    if (!fileWritable_) throw ReadOnlyError("memory " + path_ + " cannot be written: " + readOnlyReason_);
    StoreTransaction transaction(*this);
    WriteInfo("write_protected", on ? "1" : "0");
    writableInTransaction_ = false;
    transaction.Commit();
}

void SqliteStore::Begin() {
    if (reading_) throw StoreError("memory " + path_ + ": a write inside a read");
    // Nested use joins the outer transaction: the outermost owner decides.
    if (transactionDepth_ > 0) {
        ++transactionDepth_;
        return;
    }
    // Waits up to the busy timeout for another process's write to end.
    Execute("BEGIN IMMEDIATE");
    try {
        if (hasRevisions_) {
            Prepared("UPDATE memory_info SET value = CAST(value AS INTEGER) + 1 WHERE key = 'revision'")->Run();
            auto s = Prepared("SELECT CAST(value AS INTEGER) FROM memory_info WHERE key = 'revision'");
            writeRevision_ = s->Step() ? s->Integer(0) : 0;
        }
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    transactionDepth_ = 1;
}

void SqliteStore::Commit() {
    if (transactionDepth_ == 0) throw StoreError("memory " + path_ + ": commit without a transaction");
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        return;
    }
    Execute("COMMIT");
    transactionDepth_ = 0;
    writableInTransaction_ = false;
}

void SqliteStore::Rollback() {
    if (transactionDepth_ == 0) return;
    transactionDepth_ = 0;
    writableInTransaction_ = false;
    Execute("ROLLBACK");
}

// The term index.

void SqliteStore::AddTermIndexIfMissing() {
    if (auto s = Prepared("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'term_keys'"); s->Step())
        termIndex_ = s->Integer(0) == 1;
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
    auto s = Prepared("SELECT count(*) FROM terms");
    return s->Step() ? static_cast<std::size_t>(s->Integer(0)) : 0;
}

std::vector<TermRecord> SqliteStore::UnindexedTerms() const {
    if (!termIndex_) return Terms();
    // Keys are given in id order, so the unkeyed terms are those past the last keyed one.
    std::vector<TermRecord> terms;
    auto s = Prepared(
        "SELECT id, source_term, target_term, part_of_speech, note FROM terms "
        "WHERE id > (SELECT coalesce(max(term_id), 0) FROM term_keys) ORDER BY id");
    while (s->Step()) terms.push_back(ReadTerm(*s));
    return terms;
}

void SqliteStore::IndexTerm(int64_t id, const std::string& firstKey) {
    if (!fileWritable_) throw ReadOnlyError("memory " + path_ + " cannot be written: " + readOnlyReason_);
    Prepared("INSERT OR REPLACE INTO term_keys(term_id, first_key) VALUES(?, ?)")->Bind(id).Bind(firstKey).Run();
}

std::vector<TermRecord> SqliteStore::TermsByFirstKey(const std::string& firstKey) const {
    std::vector<TermRecord> terms;
    auto s = Prepared(
        "SELECT t.id, t.source_term, t.target_term, t.part_of_speech, t.note FROM term_keys k "
        "JOIN terms t ON t.id = k.term_id WHERE k.first_key = ? ORDER BY t.id");
    s->Bind(firstKey);
    while (s->Step()) terms.push_back(ReadTerm(*s));
    return terms;
}

bool SqliteStore::HoldsTerm(const std::string& source, const std::string& target) const {
    auto s = Prepared("SELECT 1 FROM terms WHERE source_term = ? AND target_term = ? LIMIT 1");
    s->Bind(source).Bind(target);
    return s->Step();
}

// The kept index.

bool SqliteStore::LoadStoredIndex(const std::function<bool(int64_t revision, ImageReader& image)>& load) const {
    if (transactionDepth_ > 0 || reading_) return false;
    if (auto s = Prepared("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'index_image'");
        !s->Step() || s->Integer(0) == 0)
        return false;
    // One read transaction, so the parts of one image, read straight into the index's arrays
    // (the image is hundreds of megabytes: no copy of it in between).
    Execute("BEGIN");
    struct Part {
        int64_t revision, size;
    };
    std::vector<Part> parts;
    for (auto s = Prepared("SELECT part, revision, length(bytes) FROM index_image ORDER BY part"); s->Step();) {
        if (s->Integer(0) != static_cast<int64_t>(parts.size())) break;
        parts.push_back({s->Integer(1), s->Integer(2)});
    }
    bool whole = !parts.empty();
    uint64_t total = 0;
    for (const Part& part : parts) {
        whole = whole && part.revision == parts.front().revision && part.size > 0;
        total += static_cast<uint64_t>(std::max<int64_t>(part.size, 0));
    }
    bool loaded = false;
    if (whole) {
        std::size_t part = 0;
        int64_t offset = 0;  // within the part
        sqlite3_blob* blob = nullptr;
        ImageReader reader(
            [&](char* into, std::size_t bytes) {
                while (bytes > 0) {
                    if (part >= parts.size()) return false;
                    if (!blob && sqlite3_blob_open(db_, "main", "index_image", "bytes", static_cast<sqlite3_int64>(part),
                                                   0, &blob) != SQLITE_OK)
                        return false;
                    if (sqlite3_blob_bytes(blob) != parts[part].size) return false;
                    const auto chunk = static_cast<std::size_t>(std::min<int64_t>(parts[part].size - offset, static_cast<int64_t>(bytes)));
                    if (sqlite3_blob_read(blob, into, static_cast<int>(chunk), static_cast<int>(offset)) != SQLITE_OK)
                        return false;
                    into += chunk;
                    bytes -= chunk;
                    offset += static_cast<int64_t>(chunk);
                    if (offset == parts[part].size) {
                        sqlite3_blob_close(blob);
                        blob = nullptr;
                        offset = 0;
                        ++part;
                    }
                }
                return true;
            },
            total);
        try {
            loaded = load(parts.front().revision, reader);
        } catch (...) {
            sqlite3_blob_close(blob);
            sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
            throw;
        }
        sqlite3_blob_close(blob);
    }
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    return loaded;
}

void SqliteStore::StoreIndex(int64_t revision, const std::function<std::string()>& makeImage) {
    if (!fileWritable_ || ReadOnly() || transactionDepth_ > 0 || reading_) return;
    // Not Begin(): keeping the index changes no unit, so it takes no revision.
    Execute("BEGIN IMMEDIATE");
    try {
        Execute(kIndexImageSchema);
        bool newer = false;
        if (auto s = Prepared("SELECT revision FROM index_image WHERE part = 0"); s->Step()) newer = s->Integer(0) > revision;
        if (!newer) {
            const std::string image = makeImage();
            const std::string_view bytes = image;
            Prepared("DELETE FROM index_image")->Run();
            for (std::size_t at = 0, part = 0; at < bytes.size(); at += kIndexImagePart, ++part) {
                Prepared("INSERT INTO index_image(part, revision, bytes) VALUES(?, ?, ?)")
                    ->Bind(static_cast<int64_t>(part))
                    .Bind(revision)
                    .BindBlob(bytes.substr(at, kIndexImagePart))
                    .Run();
            }
        }
        Execute("COMMIT");
    } catch (...) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

}  // namespace corvane
