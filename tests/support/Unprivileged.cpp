// The unprivileged child process of a test.
#include "support/Unprivileged.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <filesystem>

namespace testsupport {
namespace {

constexpr const char* kUnprivilegedUser = "nobody";

const passwd& UnprivilegedUser() {
    const passwd* user = ::getpwnam(kUnprivilegedUser);
    if (!user) throw std::runtime_error(std::string("there is no user ") + kUnprivilegedUser);
    return *user;
}

// In the child: root's groups, group and user given up, in that order (setuid last, as only root
// may change the others).
bool DropPrivileges() {
    if (::geteuid() != 0) return true;
    const passwd& user = UnprivilegedUser();
    return ::setgroups(0, nullptr) == 0 && ::setgid(user.pw_gid) == 0 && ::setuid(user.pw_uid) == 0 &&
           ::geteuid() == user.pw_uid;
}

}  // namespace

void GiveToUnprivilegedUser(const std::string& path) {
    if (::geteuid() != 0) return;
    const passwd& user = UnprivilegedUser();
    ASSERT_EQ(::chown(path.c_str(), user.pw_uid, user.pw_gid), 0) << path;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path, ec))
        ASSERT_EQ(::lchown(entry.path().c_str(), user.pw_uid, user.pw_gid), 0) << entry.path();
}

void RunAsUnprivilegedUser(const std::function<void()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 1;
        if (!DropPrivileges()) {
            std::fprintf(stderr, "cannot become %s\n", kUnprivilegedUser);
        } else {
            try {
                body();
                status = ::testing::Test::HasFailure() ? 1 : 0;
            } catch (const std::exception& e) {
                std::fprintf(stderr, "unprivileged child: %s\n", e.what());
            }
        }
        std::fflush(stdout);
        std::fflush(stderr);
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the unprivileged part failed (see above)";
}

}  // namespace testsupport
