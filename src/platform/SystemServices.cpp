// Real clock and help opener (the fonts are in FontconfigFonts.cpp).
#include "platform/SystemServices.h"

#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>

extern char** environ;

namespace platform {

uint32_t SystemClock::TickCount() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void SystemClock::BusyWaitTick() { ::sched_yield(); }

void DesktopHelp::Open(const std::string& helpFile) {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return;
    // The file name travels as one argument vector entry: no shell sees it.
    const char* argv[] = {"xdg-open", helpFile.c_str(), nullptr};
    pid_t pid = 0;
    if (::posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) == 0) {
        int status = 0;
        ::waitpid(pid, &status, WNOHANG);
    }
}

}  // namespace platform
