// The PostgreSQL memory store. Every libpq result is checked; a failure raises StoreError with
// the server's message and the memory's name without its password.
#include "corvane/PgStore.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <map>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "corvane/Dates.h"
#include "corvane/ServerStoreEntry.h"

namespace corvane {
namespace {

// How long a write waits while another process writes (as the memory file does).
constexpr const char* kLockTimeout = "30s";
constexpr const char* kConnectTimeoutSeconds = "10";
constexpr const char* kUnacknowledgedMs = "30000";  // data the server has not acknowledged
constexpr std::size_t kInsertBatch = 5000;  // rows per COPY
// Up to this many new rows go as INSERTs in the commit's round trip: a COPY costs two more, which
// a store of one unit would spend holding the write turn.
constexpr std::size_t kInsertsWithCommit = 16;
constexpr std::size_t kUnitPage = 2000;     // rows per page when every unit is read
constexpr std::size_t kTextPage = 20000;
constexpr std::size_t kCacheBytes = 16u << 20;  // per generation of the unit cache
constexpr std::size_t kKeyPage = 20000;         // units given their keys at a time by the upgrade
// How often the words' frequencies (which only choose the words a candidate search goes by) are
// read again.
constexpr auto kFrequencyAge = std::chrono::minutes(10);

const char* const kSchema = R"sql(
CREATE SCHEMA corvane;
CREATE TABLE corvane.memory_info(key text PRIMARY KEY, value text NOT NULL);
CREATE TABLE corvane.memory_state(
  singleton boolean PRIMARY KEY DEFAULT true CHECK (singleton), revision bigint NOT NULL);
INSERT INTO corvane.memory_state(revision) VALUES (0);
CREATE TABLE corvane.units(
  id bigint PRIMARY KEY,
  source_text text NOT NULL, source_markup text NOT NULL, source_rtf text NOT NULL, source_format text NOT NULL,
  target_text text NOT NULL, target_markup text NOT NULL, target_rtf text NOT NULL, target_format text NOT NULL,
  created_at text NOT NULL, created_by text NOT NULL, changed_at text NOT NULL, changed_by text NOT NULL,
  last_used_at text NOT NULL, usage_count integer NOT NULL, revision bigint NOT NULL);
CREATE INDEX units_by_revision ON corvane.units(revision, id);
CREATE TABLE corvane.terms(
  id bigint PRIMARY KEY, source_term text NOT NULL, target_term text NOT NULL,
  part_of_speech text NOT NULL, note text NOT NULL);
)sql";

// What the server keeps to find a search's candidates (schema version 2): each unit's word keys
// on both sides, its source's word count and near-exact key, with indexes over them. The
// source's keys are kept a second time each combined with the source's length (LengthKey), so
// that one index lookup finds the units of one length that hold a word: a fuzzy search asks for
// each length what that length needs. A memory of version 1 is given all this by the first open
// whose role owns its tables.
const char* const kCandidateSchema = R"sql(
ALTER TABLE corvane.units ADD COLUMN source_words integer, ADD COLUMN source_keys bigint[],
  ADD COLUMN source_length_keys bigint[], ADD COLUMN target_keys bigint[], ADD COLUMN loose_key bigint;
ALTER TABLE corvane.units ALTER COLUMN source_length_keys SET STATISTICS 5000;
)sql";
const char* const kCandidateIndexes = R"sql(
CREATE INDEX units_by_source_keys ON corvane.units USING gin (source_keys) WITH (fastupdate = off);
CREATE INDEX units_by_length_keys ON corvane.units USING gin (source_length_keys) WITH (fastupdate = off);
CREATE INDEX units_by_target_keys ON corvane.units USING gin (target_keys) WITH (fastupdate = off);
CREATE INDEX units_by_loose_key ON corvane.units(loose_key);
)sql";
// Each unit's source form (NearExactKeys::form), which tells apart the units under one near-exact
// key, so that the check for a unit identical to one being written reads only those of its form.
// Added by the owner's open, and given to the units written before by it; builds that know no
// form leave the column NULL, which reads as "any form", so the schema's version stays. The
// units without one are indexed apart, so that finding none at every owner's open costs nothing.
const char* const kFormSchema = R"sql(
ALTER TABLE corvane.units ADD COLUMN IF NOT EXISTS source_form bigint;
CREATE INDEX IF NOT EXISTS units_by_loose_key_and_form ON corvane.units(loose_key, source_form);
CREATE INDEX IF NOT EXISTS units_without_form ON corvane.units(id) WHERE source_form IS NULL;
)sql";

const char* const kUnitColumns =
    "id, source_text, source_markup, source_rtf, source_format, target_text, target_markup, target_rtf, "
    "target_format, created_at, created_by, changed_at, changed_by, last_used_at, usage_count";
const char* const kTermColumns = "id, source_term, target_term, part_of_speech, note";

void IgnoreNotice(void*, const char*) {}

// A value in COPY's text format.
void AppendCopyField(std::string& line, const std::string& value) {
    for (char c : value) {
        switch (c) {
            case '\\': line += "\\\\"; break;
            case '\n': line += "\\n"; break;
            case '\r': line += "\\r"; break;
            case '\t': line += "\\t"; break;
            default: line += c;
        }
    }
}

std::string Quoted(const std::string& value) {
    const bool plain = !value.empty() && std::none_of(value.begin(), value.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) || c == '\'' || c == '\\';
    });
    if (plain) return value;
    std::string out = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\') out += '\\';
        out += c;
    }
    return out + "'";
}

// Whether a connection string that libpq cannot read may still hold a password, so that its
// own message (which may quote the string) must not be shown.
bool MayHoldPassword(const std::string& connection) {
    std::string lower = connection;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    if (lower.find("password") != std::string::npos) return true;
    const auto scheme = lower.find("://");
    const auto at = lower.find('@');
    return scheme != std::string::npos && at != std::string::npos && lower.find(':', scheme + 3) < at;
}

// A word's key for the units of one length (words). Never change it: stored keys depend on it.
int64_t LengthKey(int64_t key, std::size_t words) {
    return key ^ static_cast<int64_t>((static_cast<uint64_t>(words) + 1) * 0x9E3779B97F4A7C15ull);
}

std::vector<int64_t> LengthKeys(const std::vector<int64_t>& keys, std::size_t words) {
    std::vector<int64_t> out;
    for (int64_t key : keys) out.push_back(LengthKey(key, words));
    return out;
}

// A bigint[] in PostgreSQL's text form, as a parameter or a COPY field.
std::string ArrayText(const std::vector<int64_t>& values) {
    std::string text = "{";
    for (int64_t value : values) {
        if (text.size() > 1) text += ',';
        text += std::to_string(value);
    }
    return text + "}";
}

std::string SizesText(const std::vector<std::size_t>& values) {
    std::string text = "{";
    for (std::size_t value : values) {
        if (text.size() > 1) text += ',';
        text += std::to_string(value);
    }
    return text + "}";
}

// The elements of an array's text form ("{a,b,c}"), unquoted numbers only.
std::vector<std::string> ArrayElements(const std::string& text) {
    std::vector<std::string> elements;
    std::string current;
    for (char c : text) {
        if (c == '{' || c == '}' || c == ',') {
            if (!current.empty()) elements.push_back(std::exchange(current, {}));
        } else if (c != '"' && c != ' ') {
            current += c;
        }
    }
    return elements;
}

std::string Trimmed(const char* message) {
    std::string text = message ? message : "";
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    return text;
}

}  // namespace

class PgStore::Result {
public:
    explicit Result(PGresult* result) : result_(result) {}
    Result(Result&& other) noexcept : result_(std::exchange(other.result_, nullptr)) {}
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    ~Result() { PQclear(result_); }
    std::size_t Rows() const { return static_cast<std::size_t>(PQntuples(result_)); }
    std::string Text(std::size_t row, int column) const {
        const int r = static_cast<int>(row);
        return std::string(PQgetvalue(result_, r, column), static_cast<std::size_t>(PQgetlength(result_, r, column)));
    }
    bool IsNull(std::size_t row, int column) const { return PQgetisnull(result_, static_cast<int>(row), column); }
    int64_t Integer(std::size_t row, int column) const { return std::stoll(Text(row, column)); }
    std::string Status() const { return PQcmdStatus(result_); }
    std::size_t Affected() const { return static_cast<std::size_t>(std::atoll(PQcmdTuples(result_))); }

private:
    PGresult* result_;
};

// Two generations: a unit read in the last while stays, the cache never holds much more than
// twice its budget, and dropping the older half costs nothing per lookup.
// Each unit with the revision that wrote it, so that a newer one read with a search's candidates
// replaces it.
class PgStore::UnitCache {
public:
    const UnitRecord* Find(UnitId id) {
        if (auto it = recent_.find(id); it != recent_.end()) return &it->second.unit;
        if (auto it = older_.find(id); it != older_.end()) {
            Cached cached = std::move(it->second);
            older_.erase(it);
            return &Put(std::move(cached.unit), cached.revision);
        }
        return nullptr;
    }
    const UnitRecord& Put(UnitRecord unit, int64_t revision) {
        older_.erase(unit.id);
        if (recentBytes_ >= kCacheBytes && !recent_.count(unit.id)) {
            older_ = std::exchange(recent_, {});
            recentBytes_ = 0;
        }
        recentBytes_ += BytesOf(unit);
        const UnitId id = unit.id;
        Cached& cached = recent_[id] = Cached{std::move(unit), revision};
        return cached.unit;
    }
    void Forget(UnitId id) {
        recent_.erase(id);
        older_.erase(id);
    }
    // Drops the unit when the server holds a later write of it than the one kept here.
    void ForgetIfOlder(UnitId id, int64_t revision) {
        for (auto* generation : {&recent_, &older_})
            if (auto it = generation->find(id); it != generation->end() && it->second.revision < revision) generation->erase(it);
    }

private:
    static std::size_t BytesOf(const UnitRecord& u) {
        std::size_t bytes = sizeof(UnitRecord) + 64;  // the record and its place in the table
        for (const SegmentRecord* side : {&u.source, &u.target})
            bytes += side->text.size() + side->markup.size() + side->rtf.size() + side->format.size();
        return bytes;
    }
    struct Cached {
        UnitRecord unit;
        int64_t revision = 0;
    };
    std::unordered_map<UnitId, Cached> recent_, older_;
    std::size_t recentBytes_ = 0;
};

namespace {

UnitRecord ReadUnit(const auto& rows, std::size_t row) {
    UnitRecord unit;
    unit.id = rows.Integer(row, 0);
    unit.source = {rows.Text(row, 1), rows.Text(row, 2), rows.Text(row, 3), rows.Text(row, 4)};
    unit.target = {rows.Text(row, 5), rows.Text(row, 6), rows.Text(row, 7), rows.Text(row, 8)};
    unit.createdAt = rows.Text(row, 9);
    unit.createdBy = rows.Text(row, 10);
    unit.changedAt = rows.Text(row, 11);
    unit.changedBy = rows.Text(row, 12);
    unit.lastUsedAt = rows.Text(row, 13);
    unit.usageCount = static_cast<int32_t>(rows.Integer(row, 14));
    return unit;
}

TermRecord ReadTerm(const auto& rows, std::size_t row) {
    return {rows.Integer(row, 0), rows.Text(row, 1), rows.Text(row, 2), rows.Text(row, 3), rows.Text(row, 4)};
}

}  // namespace

std::string PgStore::DisplayName(const std::string& connection) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
    PQfreemem(error);
    if (!options) return "a server memory (the connection string cannot be read)";
    std::string name;
    for (PQconninfoOption* option = options; option->keyword; ++option) {
        if (!option->val || std::string(option->keyword) == "password") continue;
        if (!name.empty()) name += ' ';
        name += std::string(option->keyword) + "=" + Quoted(option->val);
    }
    PQconninfoFree(options);
    return name.empty() ? "a server memory (the default database)" : name;
}

PgStore::PgStore(std::string connection, std::string display)
    : connection_(std::move(connection)), display_(std::move(display)), cache_(std::make_unique<UnitCache>()) {}

PgStore::~PgStore() {
    if (conn_) PQfinish(conn_);
}

void PgStore::Fail(const std::string& what) const {
    const std::string message = Trimmed(PQerrorMessage(conn_));
    // A write is reported stored only once its commit came back; one cut off before that is
    // not, and storing it again finds its unit if the commit did get through.
    if (!Connected())
        throw StoreError("memory " + display_ + ": the connection to the server was lost (" + message + ")" +
                         (transactionDepth_ > 0 ? "; the write under way was not confirmed" : ""));
    throw StoreError("memory " + display_ + ": " + what + ": " + message);
}

void PgStore::Connect() const {
    // The connection string is expanded in the place of dbname: it overrides what comes before
    // it (the timeouts, so that a server gone without a word fails a call within seconds, not
    // minutes) and is overridden by what follows (the encoding all our text is in).
    const char* keywords[] = {"connect_timeout", "tcp_user_timeout", "dbname", "client_encoding",
                              "fallback_application_name", nullptr};
    const char* values[] = {kConnectTimeoutSeconds, kUnacknowledgedMs, connection_.c_str(), "UTF8", "corvane", nullptr};
    checkSent_ = false;  // a question sent on the old connection gets no answer
    if (conn_) {
        PQreset(conn_);
    } else {
        conn_ = PQconnectdbParams(keywords, values, 1);
        if (!conn_) throw StoreError("cannot reach the server of memory " + display_ + ": out of memory");
    }
    if (PQstatus(conn_) != CONNECTION_OK)
        throw StoreError("cannot reach the server of memory " + display_ + ": " + Trimmed(PQerrorMessage(conn_)));
    PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
    const std::string timeout = std::string("SET lock_timeout = '") + kLockTimeout + "'";
    PGresult* result = PQexec(conn_, timeout.c_str());
    const bool ok = result && PQresultStatus(result) == PGRES_COMMAND_OK;
    PQclear(result);
    if (!ok) throw StoreError("cannot reach the server of memory " + display_ + ": " + Trimmed(PQerrorMessage(conn_)));
    reconnected_ = true;
    connectionLost_ = false;
}

bool PgStore::Connected() const { return conn_ && PQstatus(conn_) == CONNECTION_OK && !connectionLost_; }

void PgStore::EnsureConnected() const {
    if (Connected()) return;
    // A transaction does not outlive its connection: the write it was part of fails whole.
    if (transactionDepth_ > 0) Fail("write");
    Connect();
}

// One round trip: a server that went away is noticed here, and connected to again at once.
void PgStore::RequireReachable() {
    if (transactionDepth_ > 0) return;
    try {
        Exec("SELECT 1");
    } catch (const StoreError&) {
        if (Connected()) throw;
        Connect();
    }
}

PgStore::Result PgStore::Exec(const std::string& sql, const std::vector<std::string>& params, bool sendPending) const {
    CollectChangeCheck();
    EnsureConnected();
    if (sendPending && (!pendingUnits_.empty() || !pendingTerms_.empty())) FlushPending();
    std::vector<const char*> values;
    for (const std::string& p : params) values.push_back(p.c_str());
    // Without parameters, as a simple query: the schema is several statements in one.
    PGresult* raw = values.empty() ? PQexec(conn_, sql.c_str())
                                   : PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                                  values.data(), nullptr, nullptr, 0);
    const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
        // A connection the server closed (a restart) fails its next statement with libpq's own
        // error, which has no SQLSTATE, or with the server's word that it shuts down; libpq
        // marks the connection bad only at the statement after. It is made again at the next
        // call instead of failing that one too.
        const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
        if (!state || std::string_view(state).substr(0, 3) == "57P" || std::string_view(state).substr(0, 2) == "08")
            connectionLost_ = true;
        PQclear(raw);
        Fail("the server refused a statement");
    }
    return Result(raw);
}

std::vector<PgStore::Result> PgStore::ExecPipeline(const std::vector<Statement>& statements) const {
    CollectChangeCheck();
    EnsureConnected();
    if (PQenterPipelineMode(conn_) != 1) Fail("cannot send statements together");
    bool sent = true;
    for (const Statement& statement : statements) {
        std::vector<const char*> values;
        for (const std::string& p : statement.params) values.push_back(p.c_str());
        sent = sent && PQsendQueryParams(conn_, statement.sql.c_str(), static_cast<int>(values.size()), nullptr,
                                         values.data(), nullptr, nullptr, 0) == 1;
    }
    sent = sent && PQpipelineSync(conn_) == 1;
    std::vector<Result> results;
    std::string failure;
    // Every statement's answer and the sync's are read, whatever failed, so that the connection
    // leaves the pipeline.
    for (std::size_t i = 0; sent && i < statements.size(); ++i) {
        PGresult* raw = PQgetResult(conn_);
        const ExecStatusType status = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
            results.emplace_back(raw);
        } else {
            if (failure.empty()) {
                failure = raw ? Trimmed(PQresultErrorMessage(raw)) : Trimmed(PQerrorMessage(conn_));
                const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
                if (status != PGRES_PIPELINE_ABORTED &&
                    (!state || std::string_view(state).substr(0, 3) == "57P" || std::string_view(state).substr(0, 2) == "08"))
                    connectionLost_ = true;
            }
            PQclear(raw);
            if (!raw) break;
        }
        if (raw) PQclear(PQgetResult(conn_));  // the end of this statement's results
    }
    if (sent) {
        while (PGresult* raw = PQgetResult(conn_)) {
            const bool synced = PQresultStatus(raw) == PGRES_PIPELINE_SYNC;
            PQclear(raw);
            if (synced) break;
        }
    } else if (failure.empty()) {
        failure = Trimmed(PQerrorMessage(conn_));
        connectionLost_ = true;
    }
    // A connection that cannot leave the pipeline is of no more use: it is made again.
    if (PQexitPipelineMode(conn_) != 1) {
        connectionLost_ = true;
        if (failure.empty()) failure = Trimmed(PQerrorMessage(conn_));
    }
    if (!failure.empty() || results.size() != statements.size()) {
        if (!Connected())
            throw StoreError("memory " + display_ + ": the connection to the server was lost (" + failure + ")" +
                             (transactionDepth_ > 0 ? "; the write under way was not confirmed" : ""));
        throw StoreError("memory " + display_ + ": the server refused a statement: " + failure);
    }
    return results;
}

std::vector<PgStore::Statement> PgStore::TakePendingAsInserts() const {
    if (pendingUnits_.size() + pendingTerms_.size() > kInsertsWithCommit) {
        FlushPending();
        return {};
    }
    const bool keyed = schemaVersion_ >= 2;
    static const std::string unitInsert = std::string("INSERT INTO corvane.units (") + kUnitColumns +
                                          ", revision) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16)";
    static const std::string keyedUnitInsert =
        std::string("INSERT INTO corvane.units (") + kUnitColumns +
        ", revision, source_words, source_keys, source_length_keys, target_keys, loose_key) VALUES ($1, $2, $3, $4, $5, $6, "
        "$7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18::bigint[], $19::bigint[], $20::bigint[], $21)";
    static const std::string formedUnitInsert =
        std::string("INSERT INTO corvane.units (") + kUnitColumns +
        ", revision, source_words, source_keys, source_length_keys, target_keys, loose_key, source_form) VALUES ($1, $2, "
        "$3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17, $18::bigint[], $19::bigint[], $20::bigint[], "
        "$21, $22)";
    static const std::string termInsert =
        std::string("INSERT INTO corvane.terms (") + kTermColumns + ") VALUES ($1, $2, $3, $4, $5)";
    std::vector<Statement> inserts;
    for (const UnitRecord& u : std::exchange(pendingUnits_, {})) {
        Statement insert{!keyed ? unitInsert : hasForms_ ? formedUnitInsert : keyedUnitInsert,
                         {std::to_string(u.id), u.source.text, u.source.markup, u.source.rtf, u.source.format, u.target.text,
                          u.target.markup, u.target.rtf, u.target.format, u.createdAt, u.createdBy, u.changedAt,
                          u.changedBy, u.lastUsedAt, std::to_string(u.usageCount), std::to_string(writeRevision_)}};
        if (keyed) {
            if (!keyer_) throw StoreError("memory " + display_ + ": units cannot be written without their keys");
            const UnitKeys keys = keyer_(u);
            insert.params.insert(insert.params.end(),
                                 {std::to_string(keys.sourceWords.size()), ArrayText(keys.sourceWords),
                                  ArrayText(LengthKeys(keys.sourceWords, keys.sourceWords.size())),
                                  ArrayText(keys.targetWords), std::to_string(keys.looseKey)});
            if (hasForms_) insert.params.push_back(std::to_string(keys.form));
        }
        inserts.push_back(std::move(insert));
    }
    for (const TermRecord& t : std::exchange(pendingTerms_, {}))
        inserts.push_back({termInsert, {std::to_string(t.id), t.source, t.target, t.partOfSpeech, t.note}});
    return inserts;
}

void PgStore::CopyIn(const std::string& statement, std::size_t rows, const std::function<std::string(std::size_t)>& line) const {
        PGresult* start = PQexec(conn_, statement.c_str());
        const bool ready = start && PQresultStatus(start) == PGRES_COPY_IN;
        PQclear(start);
        if (!ready) Fail("cannot send new rows");
        bool sent = true;
        for (std::size_t i = 0; sent && i < rows; ++i) {
            const std::string text = line(i);
            sent = PQputCopyData(conn_, text.data(), static_cast<int>(text.size())) == 1;
        }
        // Ended either way, so that the connection leaves the copy and the transaction can be
        // rolled back.
        if (PQputCopyEnd(conn_, sent ? nullptr : "the rows could not be sent") != 1) sent = false;
        bool ok = sent;
        while (PGresult* result = PQgetResult(conn_)) {
            ok = ok && PQresultStatus(result) == PGRES_COMMAND_OK;
            PQclear(result);
        }
        if (!ok) Fail("the server refused new rows");
}

// A unit's candidate keys as COPY fields (each after a tab), and its form when asked.
std::string PgStore::KeyFields(const UnitRecord& unit, bool withForm) const {
    if (!keyer_) throw StoreError("memory " + display_ + ": units cannot be written without their keys");
    const UnitKeys keys = keyer_(unit);
    return '\t' + std::to_string(keys.sourceWords.size()) + '\t' + ArrayText(keys.sourceWords) + '\t' +
           ArrayText(LengthKeys(keys.sourceWords, keys.sourceWords.size())) + '\t' + ArrayText(keys.targetWords) + '\t' +
           std::to_string(keys.looseKey) + (withForm ? '\t' + std::to_string(keys.form) : std::string());
}

void PgStore::FlushPending() const {
    const auto copy = [this](const std::string& statement, std::size_t rows,
                             const std::function<std::string(std::size_t)>& line) { CopyIn(statement, rows, line); };
    const bool keyed = schemaVersion_ >= 2;
    std::vector<UnitRecord> units = std::exchange(pendingUnits_, {});
    std::vector<TermRecord> terms = std::exchange(pendingTerms_, {});
    if (!units.empty()) {
        copy(std::string("COPY corvane.units (") + kUnitColumns + ", revision" +
                 (keyed ? ", source_words, source_keys, source_length_keys, target_keys, loose_key" : "") +
                 (keyed && hasForms_ ? ", source_form" : "") + ") FROM STDIN",
             units.size(),
             [&](std::size_t i) {
                 const UnitRecord& u = units[i];
                 std::string line = std::to_string(u.id);
                 for (const std::string* field : {&u.source.text, &u.source.markup, &u.source.rtf, &u.source.format,
                                                  &u.target.text, &u.target.markup, &u.target.rtf, &u.target.format,
                                                  &u.createdAt, &u.createdBy, &u.changedAt, &u.changedBy, &u.lastUsedAt}) {
                     line += '\t';
                     AppendCopyField(line, *field);
                 }
                 line += '\t' + std::to_string(u.usageCount) + '\t' + std::to_string(writeRevision_);
                 if (keyed) line += KeyFields(u, hasForms_);
                 return line + '\n';
             });
    }
    if (!terms.empty()) {
        copy(std::string("COPY corvane.terms (") + kTermColumns + ") FROM STDIN", terms.size(), [&](std::size_t i) {
            const TermRecord& t = terms[i];
            std::string line = std::to_string(t.id);
            for (const std::string* field : {&t.source, &t.target, &t.partOfSpeech, &t.note}) {
                line += '\t';
                AppendCopyField(line, *field);
            }
            return line + '\n';
        });
    }
}

// libpq's own message about a string it cannot read may quote the string: it is shown only
// when the string cannot hold a password.
void PgStore::RequireReadable(const std::string& connection, const char* what) {
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(connection.c_str(), &error);
    if (options) {
        PQconninfoFree(options);
        return;
    }
    const std::string reason = MayHoldPassword(connection) ? std::string() : ": " + Trimmed(error);
    PQfreemem(error);
    throw StoreError(std::string("cannot ") + what + " the server memory: the connection string cannot be read" + reason);
}

std::unique_ptr<PgStore> PgStore::Create(const std::string& connection, const std::string& sourceLanguage,
                                         const std::string& targetLanguage) {
    RequireReadable(connection, "create");
    std::unique_ptr<PgStore> store(new PgStore(connection, DisplayName(connection)));
    store->Connect();
    store->Exec("BEGIN");
    try {
        if (store->Exec("SELECT to_regnamespace('corvane') IS NOT NULL").Text(0, 0) == "t")
            throw StoreError("cannot create memory " + store->display_ + ": the database already holds a Corvane memory");
        store->Exec(kSchema);
        store->Exec(kCandidateSchema);
        store->Exec(kCandidateIndexes);
        store->Exec(kFormSchema);
        for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
                 {"schema_version", std::to_string(kSchemaVersion)},
                 {"source_language", sourceLanguage},
                 {"target_language", targetLanguage},
                 {"write_protected", "0"},
                 {"created_at", NowTmxDate()}})
            store->Exec("INSERT INTO corvane.memory_info(key, value) VALUES ($1, $2)", {key, value});
        store->Exec("COMMIT");
    } catch (...) {
        if (PQstatus(store->conn_) == CONNECTION_OK) PQclear(PQexec(store->conn_, "ROLLBACK"));
        throw;
    }
    store.reset();
    return Open(connection);
}

std::unique_ptr<PgStore> PgStore::Open(const std::string& connection) {
    RequireReadable(connection, "open");
    std::unique_ptr<PgStore> store(new PgStore(connection, DisplayName(connection)));
    store->Connect();
    const std::string& name = store->display_;
    if (store->Exec("SELECT to_regclass('corvane.memory_info') IS NOT NULL").Text(0, 0) != "t")
        throw MissingMemoryError("cannot open memory " + name + ": the database holds no Corvane memory");
    const std::string versionText = store->ReadInfo("schema_version");
    const int64_t version = versionText.empty() ? 0 : std::stoll(versionText);
    if (version > kSchemaVersion)
        throw StoreError("cannot open " + name + ": the memory has schema version " + std::to_string(version) +
                         ", newer than this Corvane reads (" + std::to_string(kSchemaVersion) + ")");
    if (version < 1) throw StoreError("cannot open " + name + ": the memory's schema version is not set");
    store->schemaVersion_ = static_cast<int>(version);
    store->privileged_ =
        store->Exec("SELECT has_table_privilege('corvane.units', 'INSERT') AND has_table_privilege('corvane.units', 'UPDATE') "
                    "AND has_table_privilege('corvane.terms', 'INSERT') AND has_table_privilege('corvane.memory_state', 'UPDATE')")
            .Text(0, 0) == "t";
    store->hasForms_ = store->HasFormColumn();
    store->seenRevision_ = store->Revision();
    store->reconnected_ = false;
    return store;
}

std::string PgStore::ReadInfo(const std::string& key) const {
    Result r = Exec("SELECT value FROM corvane.memory_info WHERE key = $1", {key});
    return r.Rows() ? r.Text(0, 0) : std::string();
}

MemoryInfo PgStore::Info() const {
    MemoryInfo info;
    Result r = Exec("SELECT key, value FROM corvane.memory_info");
    for (std::size_t i = 0; i < r.Rows(); ++i) {
        const std::string key = r.Text(i, 0), value = r.Text(i, 1);
        if (key == "source_language") info.sourceLanguage = value;
        if (key == "target_language") info.targetLanguage = value;
        if (key == "created_at") info.createdAt = value;
        if (key == "write_protected") info.readOnly = value == "1";
    }
    info.readOnly = info.readOnly || !privileged_;
    return info;
}

// Read afresh each time: another translator may protect the memory while it is open here.
bool PgStore::ReadOnly() const { return !privileged_ || ReadInfo("write_protected") == "1"; }

void PgStore::RequireWritable() const {
    if (!privileged_) throw ReadOnlyError("memory " + display_ + " cannot be written: the role may not write its tables");
    const bool isProtected = transactionDepth_ > 0 ? protectedInTransaction_ : ReadInfo("write_protected") == "1";
    if (isProtected) throw ReadOnlyError("memory " + display_ + " is write-protected");
}

std::optional<UnitRecord> PgStore::Unit(UnitId id) const {
    if (const UnitRecord* cached = cache_->Find(id)) return *cached;
    static const std::string sql = std::string("SELECT ") + kUnitColumns + ", revision FROM corvane.units WHERE id = $1";
    Result r = Exec(sql, {std::to_string(id)});
    if (!r.Rows()) return std::nullopt;
    return cache_->Put(ReadUnit(r, 0), r.Integer(0, 15));
}

std::size_t PgStore::UnitCount() const {
    return static_cast<std::size_t>(Exec("SELECT count(*) FROM corvane.units").Integer(0, 0));
}

// Page by page in id order, so that `visit` may use the store between pages.
void PgStore::ForEachUnit(const std::function<void(const UnitRecord&)>& visit) const {
    static const std::string sql =
        std::string("SELECT ") + kUnitColumns + " FROM corvane.units WHERE id > $1 ORDER BY id LIMIT " + std::to_string(kUnitPage);
    for (int64_t after = 0;;) {
        Result r = Exec(sql, {std::to_string(after)});
        for (std::size_t i = 0; i < r.Rows(); ++i) visit(ReadUnit(r, i));
        if (r.Rows() < kUnitPage) return;
        after = r.Integer(r.Rows() - 1, 0);
    }
}

void PgStore::ForEachUnitText(Side side, const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const {
    const std::string sql = std::string("SELECT id, ") + (side == Side::Source ? "source_text" : "target_text") +
                            ", created_at, changed_at, last_used_at FROM corvane.units WHERE id > $1 ORDER BY id LIMIT " +
                            std::to_string(kTextPage);
    for (int64_t after = 0;;) {
        Result r = Exec(sql, {std::to_string(after)});
        for (std::size_t i = 0; i < r.Rows(); ++i) {
            const uint64_t recency = std::max({RecencyOf(r.Text(i, 2)), RecencyOf(r.Text(i, 3)), RecencyOf(r.Text(i, 4))});
            visit(r.Integer(i, 0), r.Text(i, 1), recency);
        }
        if (r.Rows() < kTextPage) return;
        after = r.Integer(r.Rows() - 1, 0);
    }
}

std::vector<TermRecord> PgStore::Terms() const { return TermsAfter(0); }

int64_t PgStore::Revision() const {
    if (transactionDepth_ > 0) return writeRevision_;
    return Exec("SELECT revision FROM corvane.memory_state").Integer(0, 0);
}

// The revision is read again (one short round trip, sent ahead by BeginChangeCheck when the
// caller can work meanwhile), so that a unit another process stored is found by the very next
// search here.
void PgStore::BeginChangeCheck() {
    if (checkSent_ || transactionDepth_ > 0 || !Connected()) return;
    checkSent_ = PQsendQuery(conn_, "SELECT revision FROM corvane.memory_state") == 1;
}

void PgStore::CollectChangeCheck() const {
    if (!checkSent_) return;
    checkSent_ = false;
    checkedRevision_.reset();
    while (PGresult* result = PQgetResult(conn_)) {
        if (PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1)
            checkedRevision_ = std::stoll(PQgetvalue(result, 0, 0));
        PQclear(result);
    }
}

bool PgStore::MayHaveChanged() {
    CollectChangeCheck();
    // Without an answer (none was sent, or the connection failed meanwhile) ask now: that
    // also says why when the server cannot be reached.
    const int64_t now =
        checkedRevision_ ? *checkedRevision_ : Exec("SELECT revision FROM corvane.memory_state").Integer(0, 0);
    checkedRevision_.reset();
    const bool changed = now != seenRevision_ || std::exchange(reconnected_, false);
    seenRevision_ = now;
    return changed;
}

// Page by page along the (revision, id) index: with a limit and the index's own order the
// planner reads only the changes, even before it has statistics of a freshly filled table.
void PgStore::ForEachUnitAfter(int64_t revision, const std::function<void(const UnitRecord&)>& visit) const {
    static const std::string sql = std::string("SELECT ") + kUnitColumns +
                                   ", revision FROM corvane.units WHERE (revision, id) > ($1, $2) ORDER BY revision, id LIMIT " +
                                   std::to_string(kUnitPage);
    std::vector<std::pair<UnitRecord, int64_t>> changed;
    for (int64_t afterRevision = revision, afterId = INT64_MAX;;) {
        Result r = Exec(sql, {std::to_string(afterRevision), std::to_string(afterId)});
        for (std::size_t i = 0; i < r.Rows(); ++i) changed.emplace_back(ReadUnit(r, i), r.Integer(i, 15));
        if (r.Rows() < kUnitPage) break;
        afterRevision = r.Integer(r.Rows() - 1, 15);
        afterId = r.Integer(r.Rows() - 1, 0);
    }
    // Visited once all are read: `visit` may use the store.
    for (auto& [unit, written] : changed) visit(cache_->Put(std::move(unit), written));
}

std::vector<TermRecord> PgStore::TermsAfter(int64_t termId) const {
    static const std::string sql = std::string("SELECT ") + kTermColumns + " FROM corvane.terms WHERE id > $1 ORDER BY id";
    Result r = Exec(sql, {std::to_string(termId)});
    std::vector<TermRecord> terms;
    for (std::size_t i = 0; i < r.Rows(); ++i) terms.push_back(ReadTerm(r, i));
    return terms;
}

// Every write joins a transaction (its own when none is open): it carries the transaction's
// revision and waits its turn with it.
UnitId PgStore::InsertUnit(const UnitRecord& unit) {
    StoreTransaction transaction(*this);
    RequireWritable();
    UnitRecord row = unit;
    row.id = nextUnitId_++;
    pendingUnits_.push_back(std::move(row));
    if (pendingUnits_.size() >= kInsertBatch) FlushPending();
    transaction.Commit();
    return nextUnitId_ - 1;
}

void PgStore::UpdateUnit(const UnitRecord& unit) {
    StoreTransaction transaction(*this);
    RequireWritable();
    cache_->Forget(unit.id);
    std::vector<std::string> params = {unit.source.text, unit.source.markup, unit.source.rtf, unit.source.format,
                                       unit.target.text, unit.target.markup, unit.target.rtf, unit.target.format,
                                       unit.createdAt, unit.createdBy, unit.changedAt, unit.changedBy,
                                       unit.lastUsedAt, std::to_string(unit.usageCount), std::to_string(writeRevision_),
                                       std::to_string(unit.id)};
    std::string sql =
        "UPDATE corvane.units SET source_text = $1, source_markup = $2, source_rtf = $3, source_format = $4, "
        "target_text = $5, target_markup = $6, target_rtf = $7, target_format = $8, created_at = $9, created_by = $10, "
        "changed_at = $11, changed_by = $12, last_used_at = $13, usage_count = $14, revision = $15";
    if (schemaVersion_ >= 2) {
        if (!keyer_) throw StoreError("memory " + display_ + ": units cannot be written without their keys");
        const UnitKeys keys = keyer_(unit);
        sql += ", source_words = $17, source_keys = $18, source_length_keys = $19, target_keys = $20, loose_key = $21";
        params.insert(params.end(), {std::to_string(keys.sourceWords.size()), ArrayText(keys.sourceWords),
                                     ArrayText(LengthKeys(keys.sourceWords, keys.sourceWords.size())),
                                     ArrayText(keys.targetWords), std::to_string(keys.looseKey)});
        if (hasForms_) {
            sql += ", source_form = $22";
            params.push_back(std::to_string(keys.form));
        }
    }
    Result r = Exec(sql + " WHERE id = $16", params);
    if (r.Affected() != 1) throw StoreError("memory " + display_ + ": no unit " + std::to_string(unit.id));
    transaction.Commit();
}

int64_t PgStore::InsertTerm(const TermRecord& term) {
    StoreTransaction transaction(*this);
    RequireWritable();
    TermRecord row = term;
    row.id = nextTermId_++;
    pendingTerms_.push_back(std::move(row));
    if (pendingTerms_.size() >= kInsertBatch) FlushPending();
    transaction.Commit();
    return nextTermId_ - 1;
}

void PgStore::SetWriteProtected(bool on) {
    if (!privileged_) throw ReadOnlyError("memory " + display_ + " cannot be written: the role may not write its tables");
    StoreTransaction transaction(*this);
    Exec("UPDATE corvane.memory_info SET value = $1 WHERE key = 'write_protected'", {on ? "1" : "0"});
    transaction.Commit();
}

// ---- Candidates found by the server ----

void PgStore::SetUnitKeyer(UnitKeyer keyer) {
    keyer_ = std::move(keyer);
    if (schemaVersion_ < 2 && privileged_) AddCandidateKeys();
    if (schemaVersion_ >= 2 && privileged_) UpdateKeyIndexesDirectly();
    if (schemaVersion_ >= 2 && privileged_) AddSourceForms();
}

bool PgStore::HasFormColumn() const {
    return Exec("SELECT EXISTS (SELECT FROM pg_attribute WHERE attrelid = 'corvane.units'::regclass "
                "AND attname = 'source_form' AND NOT attisdropped)")
               .Text(0, 0) == "t";
}

// The form column and its index, then the form of every unit written without one (before, or by
// an older build since), a page at a time, each page in a transaction of its own: other
// processes write meanwhile, and a page's rows are locked only while it is given its forms.
void PgStore::AddSourceForms() {
    try {
        // Only the tables' owner may add the column: anyone else leaves it to the owner's open.
        if (Exec("SELECT pg_has_role(relowner, 'USAGE') FROM pg_class WHERE oid = 'corvane.units'::regclass").Text(0, 0) != "t")
            return;
        if (!hasForms_) {
            // Any process that took the write turn meanwhile has had its statements answered.
            Exec("BEGIN");
            Exec("SELECT revision FROM corvane.memory_state FOR UPDATE");
            Exec(kFormSchema);
            if (Exec("COMMIT").Status() != "COMMIT") Fail("the form column was not added");
            hasForms_ = true;
        }
        static const std::string page = "SELECT id, source_text FROM corvane.units WHERE source_form IS NULL AND id > $1 "
                                        "ORDER BY id LIMIT " + std::to_string(kKeyPage) + " FOR UPDATE";
        for (int64_t after = 0;;) {
            Exec("BEGIN");
            std::vector<int64_t> ids, forms;
            {
                Result r = Exec(page, {std::to_string(after)});
                for (std::size_t i = 0; i < r.Rows(); ++i) {
                    UnitRecord unit;
                    unit.source.text = r.Text(i, 1);
                    ids.push_back(r.Integer(i, 0));
                    forms.push_back(keyer_(unit).form);
                }
            }
            if (!ids.empty())
                Exec("UPDATE corvane.units u SET source_form = f.form FROM unnest($1::bigint[], $2::bigint[]) AS f(id, form) "
                     "WHERE u.id = f.id",
                     {ArrayText(ids), ArrayText(forms)});
            if (Exec("COMMIT").Status() != "COMMIT") Fail("the forms were not written");
            if (ids.size() < kKeyPage) break;
            after = ids.back();
        }
    } catch (const StoreError&) {
        // Refused, or lost meanwhile: units without a form are read as of any form.
        if (conn_ && PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
    }
}

// The word indexes are updated by each write itself, not through a list of pending entries: that
// list is read whole by every search, and emptied into the index by the write that fills it,
// while that write holds the memory's write turn and every other writer waits. Memories made
// before keep their list until their owner opens them; the tables are the same, so the schema's
// version stays (a build of before still reads and writes them).
void PgStore::UpdateKeyIndexesDirectly() {
    for (const char* index : {"units_by_source_keys", "units_by_length_keys", "units_by_target_keys"}) {
        try {
            const bool pending =
                Exec("SELECT NOT coalesce(c.reloptions @> '{fastupdate=off}', false) AND pg_has_role(c.relowner, 'USAGE') "
                     "FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = 'corvane' AND c.relname = $1",
                     {index})
                    .Text(0, 0) == "t";
            if (!pending) continue;
            Exec(std::string("ALTER INDEX corvane.") + index + " SET (fastupdate = off)");
            Exec("SELECT gin_clean_pending_list($1::regclass)", {std::string("corvane.") + index});
        } catch (const StoreError&) {
            // Altered by another process meanwhile, or refused: searches find the same units.
        }
    }
}

// The upgrade from version 1, in one transaction under the write turn: every unit is given its
// keys (computed here, the server knows no words), then the indexes are made. A role that may
// not alter the tables leaves the memory as it is; it is searched through an index in this
// process, as before, until its owner opens it.
void PgStore::AddCandidateKeys() {
    try {
        Exec("BEGIN");
        Exec("SELECT revision FROM corvane.memory_state FOR UPDATE");
        if (ReadInfo("schema_version") != "1") {  // upgraded meanwhile by another process
            Exec("COMMIT");
            schemaVersion_ = 2;
            return;
        }
        Exec(kCandidateSchema);
        Exec("CREATE TEMPORARY TABLE unit_keys(id bigint PRIMARY KEY, source_words integer, source_keys bigint[], "
             "source_length_keys bigint[], target_keys bigint[], loose_key bigint) ON COMMIT DROP");
        static const std::string page =
            "SELECT id, source_text, target_text FROM corvane.units WHERE id > $1 ORDER BY id LIMIT " + std::to_string(kKeyPage);
        for (int64_t after = 0;;) {
            std::vector<UnitRecord> units;
            {
                Result r = Exec(page, {std::to_string(after)});
                for (std::size_t i = 0; i < r.Rows(); ++i) {
                    UnitRecord unit;
                    unit.id = r.Integer(i, 0);
                    unit.source.text = r.Text(i, 1);
                    unit.target.text = r.Text(i, 2);
                    units.push_back(std::move(unit));
                }
            }
            CopyIn("COPY unit_keys FROM STDIN", units.size(),
                   [&](std::size_t i) { return std::to_string(units[i].id) + KeyFields(units[i], false) + '\n'; });
            if (units.size() < kKeyPage) break;
            after = units.back().id;
        }
        Exec("UPDATE corvane.units u SET source_words = k.source_words, source_keys = k.source_keys, "
             "source_length_keys = k.source_length_keys, target_keys = k.target_keys, loose_key = k.loose_key "
             "FROM unit_keys k WHERE u.id = k.id");
        Exec(kCandidateIndexes);
        Exec("UPDATE corvane.memory_info SET value = $1 WHERE key = 'schema_version'", {std::to_string(kSchemaVersion)});
        if (Exec("COMMIT").Status() != "COMMIT") Fail("the upgrade was rolled back");
        schemaVersion_ = 2;
    } catch (const StoreError&) {
        if (conn_ && PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
        return;
    }
    // The words' frequencies, which choose what candidate searches go by (the owner's to run).
    try {
        Exec("ANALYZE corvane.units");
    } catch (const StoreError&) {
    }
}

// Which words of a query are common, from the statistics the server keeps of the key arrays
// (their most common elements): read once in a while, they only choose the words a search goes
// by, never whether a unit is found.
const std::unordered_map<int64_t, double>& PgStore::WordFrequencies() const {
    const auto now = std::chrono::steady_clock::now();
    if (frequenciesRead_ && now - *frequenciesRead_ < kFrequencyAge) return frequencies_;
    frequenciesRead_ = now;
    frequencies_.clear();
    Result r = Exec("SELECT most_common_elems::text, most_common_elem_freqs::text FROM pg_stats "
                    "WHERE schemaname = 'corvane' AND tablename = 'units' AND attname = 'source_length_keys'",
                    {}, false);
    if (r.Rows() == 1 && !r.IsNull(0, 0) && !r.IsNull(0, 1)) {
        const std::vector<std::string> keys = ArrayElements(r.Text(0, 0)), shares = ArrayElements(r.Text(0, 1));
        for (std::size_t i = 0; i < keys.size() && i < shares.size(); ++i)
            frequencies_[std::stoll(keys[i])] = std::stod(shares[i]);
    }
    return frequencies_;
}

// A unit of `words` words that may reach the minimum holds at least `need` of the query's words
// (counted as the query repeats them), so it holds at least one word of the query but for its
// commonest ones (among the units of its length) whose repeats add up to less than that: only
// those words' units are read. Empty when `need` is 0: even a unit sharing no word may do.
std::vector<int64_t> PgStore::WordsToGoBy(const CandidateQuery& query, std::size_t words, std::size_t need) const {
    if (need == 0) return {};
    std::map<int64_t, std::size_t> repeats;
    for (int64_t key : query.words) ++repeats[LengthKey(key, words)];
    const std::unordered_map<int64_t, double>& frequencies = WordFrequencies();
    std::vector<std::pair<double, int64_t>> byFrequency;
    for (const auto& [key, count] : repeats) {
        const auto it = frequencies.find(key);
        byFrequency.emplace_back(it == frequencies.end() ? 0.0 : it->second, key);
    }
    std::sort(byFrequency.begin(), byFrequency.end(), std::greater<>());
    std::vector<int64_t> goBy;
    std::size_t leftOut = 0;
    for (const auto& [frequency, key] : byFrequency) {
        if (leftOut + repeats[key] < need) leftOut += repeats[key];
        else goBy.push_back(key);
    }
    return goBy;
}

void PgStore::ForEachCandidate(const CandidateQuery& query,
                               const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const {
    const auto take = [&](const Result& r) {
        for (std::size_t i = 0; i < r.Rows(); ++i) {
            const UnitId id = r.Integer(i, 0);
            cache_->ForgetIfOlder(id, r.Integer(i, 5));
            const uint64_t recency = std::max({RecencyOf(r.Text(i, 2)), RecencyOf(r.Text(i, 3)), RecencyOf(r.Text(i, 4))});
            visit(id, r.Text(i, 1), recency);
        }
    };
    static const std::string columns = "SELECT id, source_text, created_at, changed_at, last_used_at, revision FROM corvane.units ";
    // Pending inserts are not sent for these reads: a search sends none, and the writes that
    // look for a unit like the one they write (an import) know their own.
    if (query.byLooseKey && query.byForm && hasForms_)
        // Two index lookups, rather than an OR that may read the key's whole run.
        take(Exec(columns + "WHERE loose_key = $1 AND source_form = $2 UNION ALL " + columns +
                      "WHERE loose_key = $1 AND source_form IS NULL",
                  {std::to_string(query.looseKey), std::to_string(query.form)}, false));
    else if (query.byLooseKey)
        take(Exec(columns + "WHERE loose_key = $1", {std::to_string(query.looseKey)}, false));
    if (!query.fuzzy || query.need.empty()) return;
    const std::size_t longest = query.shortest + query.need.size() - 1;
    // The words each length goes by, and the query's words as that length's units hold them:
    // a unit holds only keys of its own length, so one array serves every length.
    std::vector<int64_t> goBy, counted;
    bool scan = false;
    for (std::size_t words = query.shortest; words <= longest; ++words) {
        const std::size_t need = query.need[words - query.shortest];
        if (need > words) continue;  // no unit of this length holds that many
        const std::vector<int64_t> these = WordsToGoBy(query, words, need);
        scan = scan || these.empty();
        goBy.insert(goBy.end(), these.begin(), these.end());
        for (int64_t key : query.words) counted.push_back(LengthKey(key, words));
    }
    static const std::string countedRule =
        "source_words BETWEEN $1::integer AND $2::integer AND (SELECT count(*) FROM unnest(source_length_keys) AS k(key) "
        "WHERE key = ANY($3::bigint[])) >= ($4::integer[])[source_words - $1::integer + 1]";
    std::vector<std::string> params = {std::to_string(query.shortest), std::to_string(longest), ArrayText(counted),
                                       SizesText(query.need)};
    if (scan) {  // even a unit sharing no word may reach the minimum: every unit of those lengths
        take(Exec(columns + "WHERE " + countedRule, params, false));
        return;
    }
    params.push_back(ArrayText(goBy));
    take(Exec(columns + "WHERE source_length_keys && $5::bigint[] AND " + countedRule, params, false));
}

void PgStore::ForEachUnitHolding(Side side, const std::vector<int64_t>& words,
                                 const std::function<void(UnitId, std::string_view, uint64_t)>& visit) const {
    if (words.empty()) return ForEachUnitText(side, visit);
    const std::string sql = std::string("SELECT id, ") + (side == Side::Source ? "source_text" : "target_text") +
                            ", created_at, changed_at, last_used_at, revision FROM corvane.units WHERE " +
                            (side == Side::Source ? "source_keys" : "target_keys") + " @> $1::bigint[]";
    Result r = Exec(sql, {ArrayText(words)}, false);
    for (std::size_t i = 0; i < r.Rows(); ++i) {
        const UnitId id = r.Integer(i, 0);
        cache_->ForgetIfOlder(id, r.Integer(i, 5));
        visit(id, r.Text(i, 1), std::max({RecencyOf(r.Text(i, 2)), RecencyOf(r.Text(i, 3)), RecencyOf(r.Text(i, 4))}));
    }
}

void PgStore::Prefetch(const std::vector<UnitId>& ids) const {
    std::vector<int64_t> missing;
    for (UnitId id : ids)
        if (!cache_->Find(id)) missing.push_back(id);
    if (missing.empty()) return;
    static const std::string sql = std::string("SELECT ") + kUnitColumns + ", revision FROM corvane.units WHERE id = ANY($1::bigint[])";
    Result r = Exec(sql, {ArrayText(missing)});
    for (std::size_t i = 0; i < r.Rows(); ++i) cache_->Put(ReadUnit(r, i), r.Integer(i, 15));
}

void PgStore::Begin() {
    if (transactionDepth_ > 0) {
        ++transactionDepth_;
        return;
    }
    EnsureConnected();
    transactionDepth_ = 1;
    try {
        // The turn: the state row stays locked until this transaction ends, so writers follow
        // one another and revisions and ids are committed in order. Sent with the transaction's
        // start and the reads after it in one round trip; the reads are statements of their own,
        // so that they see what the writer before us committed while we waited for the row.
        std::vector<Result> r = ExecPipeline(
            {{"BEGIN", {}},
             {"UPDATE corvane.memory_state SET revision = revision + 1 RETURNING revision", {}},
             {"SELECT (SELECT coalesce(max(id), 0) FROM corvane.units), (SELECT coalesce(max(id), 0) FROM corvane.terms), "
              "(SELECT value FROM corvane.memory_info WHERE key = 'write_protected'), "
              "(SELECT value FROM corvane.memory_info WHERE key = 'schema_version')",
              {}}});
        writeRevision_ = r[1].Integer(0, 0);
        const Result& state = r[2];
        nextUnitId_ = state.Integer(0, 0) + 1;
        nextTermId_ = state.Integer(0, 1) + 1;
        protectedInTransaction_ = !state.IsNull(0, 2) && state.Text(0, 2) == "1";
        // Upgraded by its owner while open here: what this process writes from now on carries
        // the keys the server finds candidates by (its own searches go on through its index).
        if (schemaVersion_ < 2 && keyer_ && !state.IsNull(0, 3) && state.Text(0, 3) == "2") schemaVersion_ = 2;
    } catch (...) {
        Rollback();
        throw;
    }
}

void PgStore::Commit() {
    if (transactionDepth_ == 0) throw StoreError("memory " + display_ + ": commit without a transaction");
    if (transactionDepth_ > 1) {
        --transactionDepth_;
        return;
    }
    // A few new rows go with the commit, in its round trip.
    std::vector<Statement> statements = TakePendingAsInserts();
    statements.push_back({"COMMIT", {}});
    std::vector<Result> done = ExecPipeline(statements);
    // A transaction the server had already given up answers COMMIT with ROLLBACK.
    if (done.back().Status() != "COMMIT") Fail("the write was rolled back");
    transactionDepth_ = 0;
    // Our own revision is no news, unless others committed since the last look.
    if (seenRevision_ == writeRevision_ - 1) seenRevision_ = writeRevision_;
}

void PgStore::Rollback() {
    if (transactionDepth_ == 0) return;
    transactionDepth_ = 0;
    pendingUnits_.clear();
    pendingTerms_.clear();
    if (conn_ && PQstatus(conn_) == CONNECTION_OK) PQclear(PQexec(conn_, "ROLLBACK"));
}

}  // namespace corvane

extern "C" const corvane::ServerStoreEntry* corvane_server_store_entry() {
    static const corvane::ServerStoreEntry entry = {
        [](const std::string& connection) -> std::unique_ptr<corvane::MemoryStore> {
            return corvane::PgStore::Open(connection);
        },
        [](const std::string& connection, const std::string& source,
           const std::string& target) -> std::unique_ptr<corvane::MemoryStore> {
            return corvane::PgStore::Create(connection, source, target);
        }};
    return &entry;
}
