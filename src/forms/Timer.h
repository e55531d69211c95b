// A timer: raises Timer every Interval milliseconds through the platform's timers while it is
// enabled and its form is loaded (shown or not). Unloading the form stops it.
#pragma once
#include <cstdint>
#include <functional>

#include "forms/Control.h"
#include "platform/EventLoop.h"

namespace forms {

class Timer : public Control {
public:
    explicit Timer(const ControlSite& site);
    ~Timer() override;
    std::string_view TypeName() const override { return "Timer"; }

    // Milliseconds; 0 stops the timer. A change restarts the count.
    uint32_t Interval() const { return interval_; }
    void SetInterval(uint32_t milliseconds);
    // True while a platform timer runs for this control.
    bool Running() const { return running_; }

    std::function<void()> OnTimer;

protected:
    bool InTabOrder() const override { return false; }
    void EnabledChanged() override;

private:
    friend class Form;
    // Starts or stops the platform timer to match the enabled state, interval and form.
    void Synchronise();
    void Stop();

    uint32_t interval_ = 0;
    bool running_ = false;
    platform::TimerId timerId_ = 0;
};

}  // namespace forms
