// The test server: found in /usr/lib/postgresql/<version>/bin, made with initdb, run with pg_ctl.
#include "PgTestServer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace corvanetest {
namespace {

// Server control goes through initdb and pg_ctl in child processes, while SQL goes through libpq.
// The constructor finds the binaries, prepares the directory, creates the data, puts the password
// rule first and starts the server; each step needs the one before, and a failed command ends the
// sequence. error_ is set on failure and not cleared afterwards, so one failed command leaves ok()
// false for good.
constexpr const char* kPort = "5432";  // the socket's name only: the server listens on no network
constexpr const char* kUnprivileged = "nobody";

// A missing directory sets ec and gives an empty loop, so the result is empty instead of an
// exception. Paths compare as text: of 15 and 16, 16 wins.
std::string FindServerBinaries() {
    std::error_code ec;
    std::string best;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", ec)) {
        const std::string bin = (entry.path() / "bin").string();
        if (::access((bin + "/initdb").c_str(), X_OK) == 0 && ::access((bin + "/pg_ctl").c_str(), X_OK) == 0 &&
            bin > best)
            best = bin;
    }
    return best;
}

}  // namespace

PgTestServer::PgTestServer() {
    bin_ = FindServerBinaries();
    if (bin_.empty()) {
        error_ = "the PostgreSQL server binaries (initdb, pg_ctl in /usr/lib/postgresql/*/bin) are missing: "
                 "install Debian's postgresql package (scripts/setup does)";
        ADD_FAILURE() << error_;
        return;
    }
    data_ = dir_.File("data");
    if (::geteuid() == 0) {
        // The server refuses to run as root: the directory goes to an unprivileged user.
        std::error_code ec;
        std::filesystem::permissions(dir_.path(), std::filesystem::perms::owner_all, ec);
        // This must precede initdb, which runs as the unprivileged user and creates the data
        // directory in here.
        if (!Run({"/bin/chown", "-R", std::string(kUnprivileged) + ":", dir_.path()})) return;
    }
    if (!Run({bin_ + "/initdb", "-D", data_, "-U", kSuperuser, "--auth=trust", "--no-sync", "--encoding=UTF8",
              "--locale=C"}))
        return;
    const std::string hba = data_ + "/pg_hba.conf";
    // PostgreSQL applies the first rule that matches, so this one must stand before the trust
    // rules initdb wrote. The old text is read before the next statement truncates the file.
    const std::string rules = std::string("local all ") + kPasswordUser + " scram-sha-256\n" + testsupport::ReadFile(hba);
    std::ofstream(hba, std::ios::trunc) << rules;
    Start();
}

PgTestServer::~PgTestServer() {
    // This runs before dir_ is destroyed, so the server stops before its files go. With bin_
    // empty, data_ was not set either.
    if (!bin_.empty() && std::filesystem::exists(data_ + "/postmaster.pid"))
        Run({bin_ + "/pg_ctl", "-D", data_, "-m", "fast", "-w", "stop"});
}

bool PgTestServer::Run(const std::vector<std::string>& command) {
    std::vector<std::string> line;
    if (::geteuid() == 0 && command[0] != "/bin/chown")
        line = {"/usr/bin/setpriv", "--reuid=" + std::string(kUnprivileged), "--regid=nogroup", "--clear-groups", "--"};
    line.insert(line.end(), command.begin(), command.end());
    const std::string log = dir_.File("commands.log");
    const pid_t child = ::fork();
    if (child == 0) {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0666);
        if (fd >= 0) {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
        }
        // The server lives on after the command: it must hold none of the test's pipes open.
        ::close_range(3, ~0U, 0);
        // The pointers lead into the child's copy of line, which lasts until execv replaces the
        // process. If execv fails, exit status 127 makes the parent report a failure.
        std::vector<char*> argv;
        for (std::string& arg : line) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
    error_ = "the test server failed: " + command[0] + " (see " + log + "):\n" + testsupport::ReadFile(log);
    ADD_FAILURE() << error_;
    return false;
}

void PgTestServer::Start() {
    const std::string options = "-k " + dir_.path() + " -p " + kPort + " -c listen_addresses= -c fsync=off";
    Run({bin_ + "/pg_ctl", "-D", data_, "-l", dir_.File("server.log"), "-o", options, "-w", "-t", "60", "start"});
}

// Immediate mode skips the shutdown checkpoint, so the next Start recovers from the write-ahead
// log. fsync=off does not spoil this: the operating system stays up and keeps the written pages.
void PgTestServer::Kill() { Run({bin_ + "/pg_ctl", "-D", data_, "-m", "immediate", "-w", "stop"}); }

std::string PgTestServer::Connection(const std::string& database, const std::string& user) const {
    return "host=" + dir_.path() + " port=" + kPort + " dbname=" + database + " user=" + user;
}

std::string PgTestServer::Execute(const std::string& sql, const std::string& database, const std::string& user) const {
    PGconn* conn = PQconnectdb(Connection(database, user).c_str());
    std::string error;
    if (PQstatus(conn) != CONNECTION_OK) {
        error = PQerrorMessage(conn);
    } else {
        PGresult* result = PQexec(conn, sql.c_str());
        const ExecStatusType status = PQresultStatus(result);
        // libpq owns the message, so it is copied into error before PQclear frees it.
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) error = PQresultErrorMessage(result);
        PQclear(result);
    }
    PQfinish(conn);
    return error;
}

std::string PgTestServer::NewDatabase() {
    const std::string name = "memory" + std::to_string(++databases_);
    const std::string error = Execute("CREATE DATABASE " + name);
    EXPECT_EQ(error, "");
    return name;
}

}  // namespace corvanetest
