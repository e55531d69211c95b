// A translation server for tests: Debian's APY with the installed Apertium pairs, bound to the
// loopback address only, run as "nobody" when the tests run as root, stopped with the object.
#pragma once
#include <sys/types.h>

#include <string>

#include "support/TestEnvironment.h"

namespace corvanetest {

class ApyTestServer {
public:
    ApyTestServer();  // starts the server and waits for it to listen; a test failure when it cannot
    ~ApyTestServer();
    ApyTestServer(const ApyTestServer&) = delete;
    ApyTestServer& operator=(const ApyTestServer&) = delete;

    bool Running() const { return pid_ > 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void Stop();

private:
    testsupport::TempDir dir_;
    pid_t pid_ = -1;
    int port_ = 0;
};

// A loopback port nothing listens on now.
int FreeLoopbackPort();

}  // namespace corvanetest
