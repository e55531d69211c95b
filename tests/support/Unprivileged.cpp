// Dropping to `nobody` for a test's body, as the PostgreSQL test server is started.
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

// Runs a test body under an account that file permissions bind. A caller that is not root runs it
// in place; root hands over the directory, forks, and lets the child drop its groups, group and
// user before the body starts. The child's exit status brings the verdict back: 0 passed, 1 failed
// or threw a standard exception, 2 could not drop.
constexpr const char* kUnprivilegedUser = "nobody";
constexpr const char* kUnprivilegedGroup = "nogroup";

bool GiveAway(const std::string& directory, uid_t uid, gid_t gid) {
    if (::chown(directory.c_str(), uid, gid) != 0) return false;
    std::error_code ec;
    // lchown changes a symbolic link itself, so a file that a link points to outside the directory
    // keeps its owner.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory, ec))
        if (::lchown(entry.path().c_str(), uid, gid) != 0) return false;
    return !ec;
}

}  // namespace

bool RunUnprivileged(const std::string& directory, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return !::testing::Test::HasFailure();
    }
    const passwd* user = ::getpwnam(kUnprivilegedUser);
    const group* group = ::getgrnam(kUnprivilegedGroup);
    if (!user || !group) {
        ADD_FAILURE() << "no user " << kUnprivilegedUser << " or group " << kUnprivilegedGroup << " to run as";
        return false;
    }
    const uid_t uid = user->pw_uid;
    const gid_t gid = group->gr_gid;
    if (!GiveAway(directory, uid, gid)) {
        ADD_FAILURE() << "cannot give " << directory << " to " << kUnprivilegedUser;
        return false;
    }
    // Output still buffered at the fork would be copied into the child and printed twice, since
    // the child flushes its own streams before _exit, which does not flush them.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        // Group first: once the user is dropped, the group can no longer be changed.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(2);
        bool passed = false;
        try {
            body();
            passed = !::testing::Test::HasFailure();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "as %s: %s\n", kUnprivilegedUser, e.what());
        }
        std::fflush(nullptr);
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) {
        ADD_FAILURE() << "cannot run a child process as " << kUnprivilegedUser;
        return false;
    }
    // Failures recorded in the child stay in its memory, so with status 1 the parent only returns
    // false and the caller has to check the result. A child ended by a signal also gives false.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) ADD_FAILURE() << "cannot become " << kUnprivilegedUser;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace testsupport
