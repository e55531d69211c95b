// Killing the process in the middle of a write leaves the memory as it was before that write
// or after it, and one killed while creating a memory leaves no file in its place. A child process writes; it tells the parent through a pipe when it is inside
// the transaction and then waits there; the parent kills it with SIGKILL.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include <sys/stat.h>

#include "CorvaneTestSupport.h"
#include "support/TestEnvironment.h"

using namespace corvane;

namespace {

// In the child of a kill test: every connection SQLite opens stops at the statement that sets
// the schema version (the middle of a creation) and waits there to be killed.
int stopReportFd = -1, stopHoldFd = -1;

int StopAtSchemaVersion(unsigned, void*, void*, void* sql) {
    if (std::strstr(static_cast<const char*>(sql), "user_version=")) {
        (void)!::write(stopReportFd, "c", 1);
        char c;
        (void)!::read(stopHoldFd, &c, 1);
    }
    return 0;
}

int TraceEveryConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_trace_v2(db, SQLITE_TRACE_STMT, StopAtSchemaVersion, nullptr);
    return SQLITE_OK;
}

constexpr std::size_t kUnitsBefore = 50;
constexpr std::size_t kUnitsInImport = 2000;

class CrashSafetyTest : public ::testing::Test {
protected:
    void SetUp() override {
        path_ = dir_.File("m.cvm");
        auto memory = Memory::Create(path_, "en", "de");
        std::vector<UnitRecord> units;
        for (std::size_t i = 0; i < kUnitsBefore; ++i) units.push_back(corvanetest::Unit("before " + std::to_string(i), "vorher"));
        corvanetest::AddAll(*memory, units);
    }

    // Runs `write` in a child that reports on `reportFd` at the point to kill it and then
    // blocks reading `holdFd`; the parent kills it there. Returns once the child is gone.
    void KillInside(const std::function<void(int reportFd, int holdFd)>& write) {
        int report[2], hold[2];
        ASSERT_EQ(::pipe(report), 0);
        ASSERT_EQ(::pipe(hold), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            ::close(hold[1]);
            try {
                write(report[1], hold[0]);
            } catch (...) {
            }
            char c;
            (void)!::read(hold[0], &c, 1);  // never answered: the parent kills us first
            ::_exit(0);
        }
        ::close(report[1]);
        ::close(hold[0]);
        char c = 0;
        ASSERT_EQ(::read(report[0], &c, 1), 1);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
        ::close(report[0]);
        ::close(hold[1]);
    }

    void ExpectIntact() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
        sqlite3_stmt* s = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr), SQLITE_OK);
        ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "ok");
        sqlite3_finalize(s);
        sqlite3_close(db);
    }

    testsupport::TempDir dir_;
    std::string path_;
};

TEST_F(CrashSafetyTest, KilledImportKeepsNothingOfIt) {
    KillInside([&](int reportFd, int holdFd) {
        auto memory = Memory::Open(path_);
        memory->Import([&](UnitSink& sink) {
            for (std::size_t i = 0; i < kUnitsInImport; ++i) {
                sink.Put(corvanetest::Unit("imported " + std::to_string(i), "importiert"));
                if (i == kUnitsInImport / 2) {
                    (void)!::write(reportFd, "i", 1);
                    char c;
                    (void)!::read(holdFd, &c, 1);  // blocks: the parent never writes
                }
            }
        });
    });
    ExpectIntact();
    auto memory = Memory::Open(path_);
    EXPECT_EQ(memory->UnitCount(), kUnitsBefore);
}

TEST_F(CrashSafetyTest, KilledStoresLeaveWholeUnitsOnly) {
    // The child stores unit after unit; it is killed at some point inside the next store's
    // transaction. Every unit found afterwards must be complete and the count one that some
    // committed store left.
    KillInside([&](int reportFd, int holdFd) {
        auto memory = Memory::Open(path_);
        for (std::size_t i = 0;; ++i) {
            memory->Import([&](UnitSink& sink) {
                sink.Put(corvanetest::Unit("stored " + std::to_string(i), "gespeichert " + std::to_string(i)));
                if (i == 25) {
                    (void)!::write(reportFd, "s", 1);
                    char c;
                    (void)!::read(holdFd, &c, 1);
                }
            });
        }
    });
    ExpectIntact();
    auto memory = Memory::Open(path_);
    EXPECT_EQ(memory->UnitCount(), kUnitsBefore + 25);
    memory->store().ForEachUnit([](const UnitRecord& unit) {
        if (unit.source.text.rfind("stored ", 0) == 0) {
            EXPECT_EQ(unit.target.text, "gespeichert " + unit.source.text.substr(7));
        }
    });
}

TEST_F(CrashSafetyTest, KilledCreateLeavesNoFileThatCreateOrOpenRefuses) {
    const std::string path = dir_.File("new.cvm");
    KillInside([&](int reportFd, int holdFd) {
        stopReportFd = reportFd;
        stopHoldFd = holdFd;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&TraceEveryConnection));
        Memory::Create(path, "en", "fr");
    });
    struct stat info {};
    EXPECT_NE(::stat(path.c_str(), &info), 0) << "a half-made memory is in place";
    ASSERT_NO_THROW(Memory::Create(path, "en", "fr"));
    auto memory = Memory::Open(path);
    EXPECT_EQ(memory->Info().targetLanguage, "fr");
}

}  // namespace
