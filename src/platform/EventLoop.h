// Timers and modal showings: the only two ways the system waits for the user or for time.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace platform {

using TimerId = uint32_t;

class EventLoop {
public:
    virtual ~EventLoop() = default;
    // Calls `tick` every `intervalMs` milliseconds on the user-interface thread until stopped.
    virtual TimerId StartTimer(uint32_t intervalMs, std::function<void()> tick) = 0;
    virtual void StopTimer(TimerId id) = 0;
    // Processes user input until `stillShown` answers false. `what` names the showing for
    // diagnostics (a form's name). Nested showings are allowed.
    virtual void RunModal(const std::string& what, const std::function<bool()>& stillShown) = 0;
};

}  // namespace platform
