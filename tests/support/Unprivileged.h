// Running part of a test as a user who may not write everything: root ignores file permissions,
// so a test about them runs its body as `nobody` when the tests run as root.
#pragma once
#include <functional>
#include <string>

namespace testsupport {

// Runs `body` as an unprivileged user and reports whether it ran without a test failure. As
// root, `directory` and everything in it go to `nobody` first and `body` runs in a child
// process that has dropped to `nobody:nogroup` for good (its failures are printed there and
// counted here); as anyone else `body` simply runs.
bool RunUnprivileged(const std::string& directory, const std::function<void()>& body);

}  // namespace testsupport
