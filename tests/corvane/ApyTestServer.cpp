// The test translation server: APY started through a few lines of Python that bind its
// listening socket to 127.0.0.1 (APY itself listens on every interface).
#include "ApyTestServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "support/Unprivileged.h"

namespace corvanetest {
namespace {

// Picks a port, forks, and runs Python with this script, which replaces the HTTP server's bind and
// then starts APY. Once bind has returned, the script writes a word to descriptor 3, and the
// constructor waits for it on the other end of a pipe. The child leads its own process group, so
// Stop can end it together with the processes it started. The process id is the state that ties
// these steps together: it is positive while there is a server to stop.
constexpr const char* kLoopbackApy =
    "import os, sys, tornado.httpserver as h\n"
    "bind = h.HTTPServer.bind\n"
    "def loopback(self, port, address=None, *a, **k):\n"
    "    bind(self, port, '127.0.0.1', *a, **k)\n"
    "    os.write(3, b'listening'); os.close(3)\n"
    "h.HTTPServer.bind = loopback\n"
    "from apertium_apy import apy\n"
    "sys.argv = ['apertium-apy'] + sys.argv[1:]\n"
    "apy.main()\n";
constexpr const char* kReadyWord = "listening";  // on descriptor 3, once the socket listens
constexpr int kStartMilliseconds = 60000;

}  // namespace

// Binding to port 0 lets the system choose. The socket is closed before the return so that the
// server can take the port; 0 means that no port was found.
int FreeLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

ApyTestServer::ApyTestServer() {
    if (::access("/usr/bin/apertium-apy", X_OK) != 0) {
        ADD_FAILURE() << "APY is missing: install Debian's apertium-apy (scripts/setup does)";
        return;
    }
    port_ = FreeLoopbackPort();
    testsupport::GiveToUnprivilegedUser(dir_.path());
    int ready[2];
    // Both ends close on exec, and the server keeps only the copy on descriptor 3. If it dies
    // early, the pipe therefore reports its end and the wait stops at once.
    if (::pipe2(ready, O_CLOEXEC) != 0) return;
    const std::string log = dir_.File("apy.log");
    std::vector<std::string> line;
    // setpriv replaces itself with the command after "--", so the process id from fork stays that
    // of the server.
    if (::geteuid() == 0) line = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "--"};
    for (const std::string& arg : {std::string("/usr/bin/python3"), std::string("-c"), std::string(kLoopbackApy),
                                   std::string("-p"), std::to_string(port_), std::string("/usr/share/apertium/modes")})
        line.push_back(arg);
    const pid_t child = ::fork();
    if (child == 0) {
        ::setpgid(0, 0);
        // The child leaves with _exit so that it does not run the test program's exit handlers or
        // flush its buffers a second time.
        if (::chdir(dir_.path().c_str()) != 0) ::_exit(126);
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
        if (fd < 0) ::_exit(126);
        ::dup2(fd, 1);
        ::dup2(fd, 2);
        ::dup2(ready[1], 3);
        // These pointers refer to the strings in line, which must stay unchanged until execv; the
        // list has to end with a null.
        std::vector<char*> argv;
        for (std::string& arg : line) argv.push_back(arg.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(ready[1]);
    // Set before the wait, because Stop needs it if the start fails.
    pid_ = child;
    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMilliseconds);
    // A read may bring part of the word, such as "liste" and then "ning", so the pieces are
    // collected before searching.
    while (said.find(kReadyWord) == std::string::npos) {
        // The time left is worked out again on each round, so partial reads do not extend the
        // limit. It is held at 0 or more because a negative time-out makes poll wait forever.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd fd{ready[0], POLLIN, 0};
        char buffer[4096];
        const ssize_t n = ::poll(&fd, 1, static_cast<int>(std::max<long>(0, left.count()))) > 0
                              ? ::read(ready[0], buffer, sizeof buffer)
                              : 0;
        // Zero covers both a time-out and a closed pipe, and a negative count is a read error.
        if (n <= 0) {
            ADD_FAILURE() << "the test translation server did not start:\n" << testsupport::ReadFile(log);
            ::close(ready[0]);
            Stop();
            return;
        }
        said.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(ready[0]);
}

ApyTestServer::~ApyTestServer() { Stop(); }

void ApyTestServer::Stop() {
    // Makes a second call harmless, as when a test stops the server before the destructor runs. It
    // also keeps the negated id below from naming a process or group that is not ours.
    if (pid_ <= 0) return;
    ::kill(-pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

}  // namespace corvanetest
