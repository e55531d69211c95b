// Timers over the platform's event loop.
#include "forms/Timer.h"

#include "forms/Form.h"
#include "platform/Platform.h"

namespace forms {

// Runs a platform timer while the control is enabled, its interval is above 0 and its form is
// loaded.
Timer::Timer(const ControlSite& site) : Control(site) {}

// The platform's callback holds a pointer to this object, so the timer must end before the object
// does.
Timer::~Timer() { Stop(); }

void Timer::SetInterval(uint32_t milliseconds) {
    if (milliseconds == interval_) return;
    interval_ = milliseconds;
    // A new interval counts from now.
    Stop();
    Synchronise();
    Changed();
}

void Timer::EnabledChanged() {
    Stop();
    Synchronise();
}

void Timer::Synchronise() {
    const bool shouldRun = Enabled() && interval_ > 0 && ParentForm().Loaded();
    // A timer already running is left alone, so callers that want a fresh count call Stop() first.
    if (shouldRun == running_) return;
    if (!shouldRun) {
        Stop();
        return;
    }
    timerId_ = platform::Current().events().StartTimer(interval_, [this] {
        if (OnTimer) OnTimer();
    });
    running_ = true;
}

void Timer::Stop() {
    if (!running_) return;
    running_ = false;
    platform::Current().events().StopTimer(timerId_);
}

}  // namespace forms
