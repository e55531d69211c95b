// A PostgreSQL server of the test's own: Debian's initdb and pg_ctl in a temporary directory,
// listening only on a socket there, run as `nobody` when the tests run as root, stopped and
// removed again at the end. Without the server binaries it fails the test and says why.
#pragma once
#include <string>

#include "support/TestEnvironment.h"

namespace corvanetest {

class PgTestServer {
public:
    // Starts the server; failures are test failures (see ok()).
    PgTestServer();
    ~PgTestServer();
    PgTestServer(const PgTestServer&) = delete;
    PgTestServer& operator=(const PgTestServer&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // A connection string for `database` as `user`. The server trusts every local user but
    // kPasswordUser, who must give a password.
    std::string Connection(const std::string& database, const std::string& user = kSuperuser) const;
    // A new empty database: its name.
    std::string NewDatabase();
    const std::string& socketDirectory() const { return dir_.path(); }
    // Runs SQL (as the superuser unless `user` is given); the error text when it fails, empty
    // when it worked.
    std::string Execute(const std::string& sql, const std::string& database = "postgres",
                        const std::string& user = kSuperuser) const;
    // Stops at once, as a crash or a pulled cable would; Start brings it back with its data.
    void Kill();
    void Start();

    static constexpr const char* kSuperuser = "corvane_admin";
    static constexpr const char* kPasswordUser = "translator";

private:
    bool Run(const std::vector<std::string>& command);
    std::string bin_;
    testsupport::TempDir dir_;
    std::string data_;
    std::string error_;
    int databases_ = 0;
};

}  // namespace corvanetest
