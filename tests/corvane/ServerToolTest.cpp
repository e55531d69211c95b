// The corvane tool on server memories: create, import a TMX straight into the server, info,
// and copy between a file and a server memory both ways, never showing a password.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "PgTestServer.h"
#include "support/TestEnvironment.h"

using corvanetest::PgTestServer;

namespace {

// A status of -1 means that the tool did not exit by itself, for example because a signal ended
// it.
struct ToolRun {
    int status = -1;
    std::string output;  // standard output and standard error
};

// Runs the tool in a child process with both output streams sent to outputFile, waits for it, then
// reads the file back. A status of 127 means that the tool could not be started.
ToolRun RunTool(const std::vector<std::string>& arguments, const std::string& outputFile) {
    std::vector<std::string> line = {CORVANE_TOOL};
    line.insert(line.end(), arguments.begin(), arguments.end());
    const pid_t child = ::fork();
    if (child == 0) {
        // O_TRUNC empties the file, so the text belongs to this run alone. Both streams share one
        // descriptor's position, so neither overwrites the other.
        const int fd = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        std::vector<char*> argv;
        // The pointers lead into the strings of line, which must not change from here on. execv
        // needs a null pointer at the end of the list.
        for (std::string& arg : line) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child has been waited for by now, so the file holds all that it wrote.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testsupport::ReadFile(outputFile)};
}

class ServerToolTest : public testsupport::HeadlessTest {
protected:
    static void SetUpTestSuite() { server_ = new PgTestServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override { ASSERT_TRUE(server_->ok()) << server_->error(); }
    // Each call writes over the same tool.out; the text of an earlier run lives on only in the
    // ToolRun returned for it.
    ToolRun Tool(const std::vector<std::string>& arguments) { return RunTool(arguments, dir().File("tool.out")); }
    static PgTestServer* server_;
};

PgTestServer* ServerToolTest::server_ = nullptr;

TEST_F(ServerToolTest, ImportsIntoAServerMemoryAndCopiesBothWays) {
    // A connection string stands where the tool otherwise takes a file name, so the same commands
    // serve both kinds of memory.
    const std::string team = server_->Connection(server_->NewDatabase());
    ToolRun run = Tool({"create", team, "--source", "en", "--target", "de"});
    ASSERT_EQ(run.status, 0) << run.output;
    run = Tool({"import", team, std::string(CORVANE_TEST_DATA) + "/omegat.tmx"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("imported 5 units"), std::string::npos) << run.output;

    const std::string file = dir().File("mine.cvm");
    // The file does not exist yet: copy has to make it. The search that follows reads the file
    // alone, so a score of 100 shows that the units really arrived.
    run = Tool({"copy", team, file});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("copied 5 units"), std::string::npos) << run.output;
    run = Tool({"search", file, "Open the file", "--json"});
    EXPECT_NE(run.output.find("\"score\":100"), std::string::npos) << run.output;

    // Into a new server memory, made on the way; a second copy adds nothing.
    const std::string other = server_->Connection(server_->NewDatabase());
    run = Tool({"copy", file, other});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("copied 5 units"), std::string::npos) << run.output;
    // All 5 units are already in the target, so the tool has to recognise each one, report 0
    // copied and still exit with 0.
    run = Tool({"copy", file, other});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("copied 0 units (5 already there)"), std::string::npos) << run.output;
    run = Tool({"info", other});
    EXPECT_NE(run.output.find("units: 5"), std::string::npos) << run.output;

    // Languages that differ: refused, nothing copied.
    const std::string french = dir().File("fr.cvm");
    ASSERT_EQ(Tool({"create", french, "--source", "en", "--target", "fr"}).status, 0);
    // Source en matches but target de meets fr, so the copy must end with status 1 and say that
    // nothing was copied.
    run = Tool({"copy", team, french});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("nothing was copied"), std::string::npos) << run.output;
}

TEST_F(ServerToolTest, NoOutputShowsThePassword) {
    const std::string database = server_->NewDatabase();
    const std::string password = "Kennwort-42";
    const std::string user = PgTestServer::kPasswordUser;
    // The role needs its rights on the database because the tool's own create command, run as this
    // user, makes the memory.
    ASSERT_EQ(server_->Execute("CREATE ROLE " + user + " LOGIN PASSWORD '" + password + "'; GRANT ALL ON DATABASE " +
                               database + " TO " + user),
              "");
    const std::string uri = "postgresql://" + user + ":" + password + "@/" + database + "?host=" +
                            server_->socketDirectory() + "&port=5432";
    std::string wrong = uri;
    wrong.replace(wrong.find(password), password.size(), "Falsch-17");
    // The order matters: create comes first so that info, protect and copy have a memory to work
    // on, and the wrong password comes last.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"create", uri, "--source", "en", "--target", "de"}, {"info", uri},
          {"protect", uri, "on"}, {"copy", uri, dir().File("copy.cvm")}, {"info", wrong}}) {
        SCOPED_TRACE(command[0]);
        const ToolRun run = Tool(command);
        // Each output is searched for both passwords, whether the command succeeded or failed.
        EXPECT_EQ(run.output.find(password), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("Falsch-17"), std::string::npos) << run.output;
    }
}

}  // namespace
