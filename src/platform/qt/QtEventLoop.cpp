// Timers and modal showings on Qt's event loop.
#include "platform/qt/QtEventLoop.h"

#include "platform/qt/Guarded.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>


namespace platform {
namespace {

}  // namespace

QtEventLoop::QtEventLoop() = default;
QtEventLoop::~QtEventLoop() = default;

TimerId QtEventLoop::StartTimer(uint32_t intervalMs, std::function<void()> tick) {
    const TimerId id = nextTimer_++;
    auto timer = std::make_unique<QTimer>();
    timer->setInterval(static_cast<int>(intervalMs == 0 ? 1 : intervalMs));
    timer->setTimerType(Qt::PreciseTimer);
    QObject::connect(timer.get(), &QTimer::timeout, [tick = std::move(tick)] { Guarded("a timer", tick); });
    timer->start();
    timers_[id] = std::move(timer);
    return id;
}

void QtEventLoop::StopTimer(TimerId id) {
    auto it = timers_.find(id);
    if (it == timers_.end()) return;
    // A tick may stop its own timer: the QTimer is deleted once control is back in the loop.
    it->second->stop();
    it->second.release()->deleteLater();
    timers_.erase(it);
}

void QtEventLoop::RunModal(const std::string& what, const std::function<bool()>& stillShown) {
    bool shown = true;
    Guarded(what.c_str(), [&] { shown = stillShown(); });
    if (!shown) return;
    ++modalDepth_;
    QEventLoop loop;
    auto checkShown = [&] {
        bool still = false;
        Guarded(what.c_str(), [&] { still = stillShown(); });
        if (!still) loop.quit();
    };
    auto* dispatcher = QAbstractEventDispatcher::instance();
    const auto connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, &loop, checkShown);
    // A showing that ends without any event of its own (a step queued before the loop) is
    // still seen, by one check as soon as the loop runs.
    QTimer::singleShot(0, &loop, checkShown);
    loop.exec(QEventLoop::AllEvents);
    QObject::disconnect(connection);
    --modalDepth_;
}

}  // namespace platform
