// Running part of a test as an unprivileged user. File permissions do not bind root, and CI runs
// the tests as root: a test of what a read-only file or folder does runs its checks in a child
// process as "nobody" (the user the PostgreSQL tests start their server as), and as itself when
// it is not root.
#pragma once
#include <functional>
#include <string>

namespace testsupport {

// Gives `path` and everything below it to the unprivileged user, when running as root.
void GiveToUnprivilegedUser(const std::string& path);

// Runs `body` in a child process that has dropped root's privileges, with the test's own
// assertions; the child's failures fail the calling test.
void RunAsUnprivilegedUser(const std::function<void()>& body);

}  // namespace testsupport
