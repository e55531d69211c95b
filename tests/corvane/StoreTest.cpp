// The memory file: what is not a memory is refused without being touched, a newer schema is
// refused, and a write-protected or read-only memory refuses writes and stays as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include "CorvaneTestSupport.h"
#include "corvane/SqliteStore.h"
#include "support/TestEnvironment.h"
#include "support/Unprivileged.h"

using namespace corvane;
using testsupport::ReadFile;

namespace {

// Makes, alters and reopens memory files and checks what is accepted and what stays as it was.
// Exec goes around Memory and runs SQL on a file over its own SQLite connection, which is how the
// tests get a foreign database, a newer schema number and an older layout. ExpectEveryWriteRefused
// serves both the write-protected and the read-only case and needs a memory whose one unit, with
// id 1, is Hello -> Hallo. A memory is closed before Exec touches its file, because the temporary
// that Create returns ends with its statement.
class StoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir_;
};

void Exec(const std::string& path, const std::string& sql) {
    // A failed ASSERT returns from this helper only; the calling test records the failure and goes
    // on.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

TEST_F(StoreTest, RefusesFilesThatAreNotMemoriesAndLeavesThemAlone) {
    const std::string text = dir_.File("notes.txt");
    testsupport::WriteFile(text, "just some text, not a database\n");
    const std::string otherDb = dir_.File("other.sqlite");
    // A valid SQLite file with a table of its own, so being a database is not enough to pass as a
    // memory.
    Exec(otherDb, "CREATE TABLE t(x); INSERT INTO t VALUES(1);");
    for (const std::string& path : {text, otherDb}) {
        SCOPED_TRACE(path);
        const std::string before = ReadFile(path);
        try {
            Memory::Open(path);
            ADD_FAILURE() << "opened";
        } catch (const StoreError& e) {
            EXPECT_NE(std::string(e.what()).find("not a Corvane memory"), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadFile(path), before);
    }
    // Open must not make a file that is missing, although SQLite by default creates one when it
    // opens a path.
    EXPECT_THROW(Memory::Open(dir_.File("missing.cvm")), StoreError);
}

TEST_F(StoreTest, RefusesANewerSchema) {
    const std::string path = dir_.File("m.cvm");
    Memory::Create(path, "en", "de");
    // One above the highest version this code knows. SQLite stores user_version in the file
    // without giving it a meaning, so the number alone makes the memory newer.
    Exec(path, "PRAGMA user_version=" + std::to_string(SqliteStore::kSchemaVersion + 1));
    try {
        Memory::Open(path);
        FAIL() << "opened";
    } catch (const StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("newer"), std::string::npos) << e.what();
    }
}

TEST_F(StoreTest, CreateRefusesAnExistingFile) {
    const std::string path = dir_.File("m.cvm");
    // The content is no database at all, so what has to stop Create is that the file exists.
    testsupport::WriteFile(path, "keep me");
    EXPECT_THROW(Memory::Create(path, "en", "de"), StoreError);
    EXPECT_EQ(ReadFile(path), "keep me");
}

// Every kind of write fails with ReadOnlyError and leaves the file as it was.
void ExpectEveryWriteRefused(const std::string& path) {
    auto memory = Memory::Open(path);
    EXPECT_TRUE(memory->ReadOnly());
    EXPECT_THROW(memory->Add(corvanetest::Unit("Bye", "Tschüss")), ReadOnlyError);
    // A copy of the stored record; changing its target leaves the store alone until Update is
    // called, and that call must throw.
    UnitRecord unit = *memory->store().Unit(1);
    unit.target.text = "Servus";
    EXPECT_THROW(memory->Update(unit), ReadOnlyError);
    EXPECT_THROW(memory->Import([](UnitSink& sink) { sink.Put(corvanetest::Unit("a", "b")); }), ReadOnlyError);
    EXPECT_THROW(memory->ImportTerms({{0, "a", "b", "", ""}}), ReadOnlyError);
    EXPECT_EQ(memory->UnitCount(), 1u);
    // Opened while the first memory is still alive, so these checks read what the file holds and
    // not what the first one remembers.
    auto reopened = Memory::Open(path);
    EXPECT_EQ(reopened->store().UnitCount(), 1u);
    // The count alone would not reveal an Update that got through; the old target does.
    EXPECT_EQ(reopened->store().Unit(1)->target.text, "Hallo");
}

TEST_F(StoreTest, WriteProtectedMemoryRefusesEveryWrite) {
    const std::string path = dir_.File("m.cvm");
    {
        auto memory = Memory::Create(path, "en", "de");
        memory->Add(corvanetest::Unit("Hello", "Hallo"));
        // Comes last, since the Add before it would be refused on a protected memory. The
        // protection is stored in the file: the check below opens the memory anew and still finds
        // it.
        memory->SetWriteProtected(true);
    }
    ExpectEveryWriteRefused(path);
    // Lifting the protection has to work on a memory that is protected, and the next open shows
    // that the change lasted.
    Memory::Open(path)->SetWriteProtected(false);
    EXPECT_FALSE(Memory::Open(path)->ReadOnly());
}

// Root may write any file, so as root the reading runs as an unprivileged user.
TEST_F(StoreTest, ReadOnlyFileRefusesEveryWrite) {
    const std::string path = dir_.File("m.cvm");
    Memory::Create(path, "en", "de")->Add(corvanetest::Unit("Hello", "Hallo"));
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    testsupport::GiveToUnprivilegedUser(dir_.path());
    testsupport::RunAsUnprivilegedUser([&] {
        // Guards the premise of the test: if this user could still write the file, the refusals
        // below would prove nothing about its mode.
        ASSERT_NE(::access(path.c_str(), W_OK), 0) << "the file is writable";
        ExpectEveryWriteRefused(path);
    });
}

TEST_F(StoreTest, UnitsAndTermsSurviveReopening) {
    const std::string path = dir_.File("m.cvm");
    {
        auto memory = Memory::Create(path, "en", "de");
        corvanetest::AddAll(*memory, {corvanetest::Unit("One", "Eins"), corvanetest::Unit("Two", "Zwei")});
        memory->ImportTerms({{0, "two", "zwei", "num", ""}});
    }
    auto memory = Memory::Open(path);
    EXPECT_EQ(memory->UnitCount(), 2u);
    EXPECT_EQ(memory->Info().sourceLanguage, "en");
    // The term was stored as "two" and is looked up as "Two", so the lookup must not depend on
    // case.
    EXPECT_EQ(memory->FindTerms("Two").size(), 1u);
    // at(0) throws on an empty result, which fails the test cleanly instead of reading past the
    // end.
    EXPECT_EQ(memory->Search(Segment::FromText("Two"), SearchSettings{}).at(0).score, 100);
}

TEST_F(StoreTest, AFirstVersionMemoryIsBroughtUpToDateWhenOpened) {
    // What a memory made before units carried their revision looks like.
    const std::string path = dir_.File("m.cvm");
    Memory::Create(path, "en", "de")->Add(corvanetest::Unit("One", "Eins"));
    // The index goes first, because SQLite refuses to drop a column that an index still uses. The
    // version is set back to 1 last, so the next open sees an old memory to upgrade.
    Exec(path, "DROP INDEX units_by_revision; ALTER TABLE units DROP COLUMN revision; "
               "DELETE FROM memory_info WHERE key = 'revision'; PRAGMA user_version=1;");
    {
        auto memory = Memory::Open(path);
        EXPECT_EQ(memory->UnitCount(), 1u);
        memory->Add(corvanetest::Unit("Two", "Zwei"));
        // Opened with two units in the file, before the third is added, so a count of 3 means it
        // noticed a write made after its own open.
        auto other = Memory::Open(path);
        memory->Add(corvanetest::Unit("Three", "Drei"));
        EXPECT_EQ(other->UnitCount(), 3u);  // follows the first connection's writes
    }
    // Both memories are closed by now; a plain connection reads the version as it was left in the
    // file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &s, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(s, 0), SqliteStore::kSchemaVersion);
    // Before the close, because sqlite3_close refuses to close a connection that still has an
    // unfinalized statement.
    sqlite3_finalize(s);
    sqlite3_close(db);
}

}  // namespace
