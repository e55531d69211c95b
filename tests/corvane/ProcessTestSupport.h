// Processes for Corvane's sharing tests: children made with fork that report through pipes.
#pragma once
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace corvanetest {

// A one-way channel between a parent and its children: bytes as events.
class Pipe {
public:
    Pipe() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    void Send(char c) const { (void)!::write(fds_[1], &c, 1); }
    // The next byte; 0 once every writer has closed its end.
    char Receive() const {
        char c = 0;
        return ::read(fds_[0], &c, 1) == 1 ? c : 0;
    }
    // Whether Receive would answer at once (a byte waits, or every writer has closed its end).
    bool Ready() const {
        pollfd p{fds_[0], POLLIN, 0};
        return ::poll(&p, 1, 0) == 1;
    }
    void CloseRead() { Close(fds_[0]); }
    void CloseWrite() { Close(fds_[1]); }

private:
    static void Close(int& fd) {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
    int fds_[2] = {-1, -1};
};

// Runs `body` in a child process; the child's exit status is 0 when it returned true.
inline pid_t Spawn(const std::function<bool()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        bool ok = false;
        try {
            ok = body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child %d: %s\n", ::getpid(), e.what());
        }
        ::_exit(ok ? 0 : 1);
    }
    return child;
}

inline bool Succeeded(pid_t child) {
    int status = 0;
    if (::waitpid(child, &status, 0) != child) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A distinct word for each number: numbers all count as one for the near-exact key, so sources
// told apart only by a number would all share one key.
inline std::string DistinctWord(std::size_t n) {
    std::string word = "w";
    do {
        word += static_cast<char>('a' + n % 26);
        n /= 26;
    } while (n);
    return word;
}

}  // namespace corvanetest
