// Timers and modal showings on Qt's event loop.
#pragma once
#include <map>
#include <memory>

#include "platform/EventLoop.h"

class QTimer;

namespace platform {

class QtEventLoop : public EventLoop {
public:
    QtEventLoop();
    ~QtEventLoop() override;
    TimerId StartTimer(uint32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(TimerId id) override;
    // Runs a nested Qt event loop; `stillShown` is asked each time the loop has handled what
    // was waiting and is about to block, so the showing ends right after the event that hid it.
    void RunModal(const std::string& what, const std::function<bool()>& stillShown) override;
    int ModalDepth() const { return modalDepth_; }

private:
    TimerId nextTimer_ = 1;
    std::map<TimerId, std::unique_ptr<QTimer>> timers_;
    int modalDepth_ = 0;
};

}  // namespace platform
