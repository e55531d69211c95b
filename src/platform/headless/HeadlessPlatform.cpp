// The scriptable headless platform.
#include "platform/headless/HeadlessPlatform.h"

#include "platform/IniSettingsStore.h"
#include "platform/SystemServices.h"

namespace platform {
namespace {

// Runs the platform services from memory, so that a script decides what time, user and desktop do.
// Callers queue modal steps and answers first; RunModal and MessageBox then take them from the
// front in order, and throw ScriptExhausted when the queue they need is empty, unless the policy
// lets a box answer itself. Time moves only through BusyWaitTick, AdvanceTime and SetTickCount,
// and timers fire only inside AdvanceTime. Fonts and settings sit behind owned pointers that the
// setters replace whole.
class ScriptedFonts : public Fonts {
public:
    ScriptedFonts(std::vector<FontFace> screen, std::optional<std::vector<FontFace>> printer, std::string gui)
        : screen_(std::move(screen)), printer_(std::move(printer)), gui_(std::move(gui)) {}
    std::vector<FontFace> ScreenFonts() override { return screen_; }
    std::optional<std::vector<FontFace>> PrinterFonts() override { return printer_; }
    std::string DefaultGuiFontName() override { return gui_; }

private:
    std::vector<FontFace> screen_;
    std::optional<std::vector<FontFace>> printer_;
    std::string gui_;
};

}  // namespace

MsgBoxResult DefaultAnswer(MsgBoxButtons buttons) {
    switch (buttons) {
    case MsgBoxButtons::OK:
    case MsgBoxButtons::OKCancel: return MsgBoxResult::OK;
    case MsgBoxButtons::AbortRetryIgnore: return MsgBoxResult::Abort;
    case MsgBoxButtons::YesNoCancel:
    case MsgBoxButtons::YesNo: return MsgBoxResult::Yes;
    case MsgBoxButtons::RetryCancel: return MsgBoxResult::Retry;
    }
    // Reached only with a value outside the cases above.
    return MsgBoxResult::OK;
}

HeadlessPlatform::HeadlessPlatform()
    : fonts_(std::make_unique<FontconfigFonts>()), settings_(std::make_unique<IniSettingsStore>()) {}

HeadlessPlatform::~HeadlessPlatform() = default;

// One busy-wait step counts as one virtual millisecond. ticks_ and now_ move together to keep
// their offset; no timer fires here.
void HeadlessPlatform::BusyWaitTick() {
    ++ticks_;
    ++now_;
    ++busyWaitedMs_;
}

// With a 40 ms timer started at 0, AdvanceTime(100) fires it at 40 and 80, ends at 100 and leaves
// it due at 120.
void HeadlessPlatform::AdvanceTime(uint32_t ms) {
    const uint64_t end = now_ + ms;
    for (;;) {
        // The earliest timer due by `end`; a timer started or stopped by a tick is seen at once.
        auto next = timers_.end();
        for (auto it = timers_.begin(); it != timers_.end(); ++it) {
            // The strict comparison lets the lowest id win when two timers are due at the same
            // moment, since the map is ordered by id.
            if (it->second.due <= end && (next == timers_.end() || it->second.due < next->second.due)) next = it;
        }
        if (next == timers_.end()) break;
        ticks_ += static_cast<uint32_t>(next->second.due - now_);
        now_ = next->second.due;
        // Rescheduled from the due time and before the tick runs, because the tick may erase this
        // entry and leave `next` dangling.
        next->second.due += next->second.interval;
        auto tick = next->second.tick;  // the tick may stop its own timer
        tick();
    }
    ticks_ += static_cast<uint32_t>(end - now_);
    now_ = end;
}

TimerId HeadlessPlatform::StartTimer(uint32_t intervalMs, std::function<void()> tick) {
    const TimerId id = nextTimer_++;
    // An interval of 0 becomes 1; otherwise the due time would never pass `end` and AdvanceTime
    // would loop forever.
    const uint32_t interval = intervalMs == 0 ? 1 : intervalMs;
    timers_[id] = Timer{interval, now_ + interval, std::move(tick)};
    return id;
}

// An unknown or already stopped id is ignored.
void HeadlessPlatform::StopTimer(TimerId id) { timers_.erase(id); }

void HeadlessPlatform::QueueModalStep(std::function<void()> step) { modalSteps_.push_back(std::move(step)); }

// Asks stillShown before each step, so a showing that is already over consumes nothing, and steps
// left when it closes stay queued for the next one.
void HeadlessPlatform::RunModal(const std::string& what, const std::function<bool()>& stillShown) {
    ++modalDepth_;
    // Restores the depth on every way out, including a throw from a step or from the exhausted
    // script.
    struct DepthGuard {
        int& depth;
        ~DepthGuard() { --depth; }
    } guard{modalDepth_};
    while (stillShown()) {
        if (modalSteps_.empty()) {
            throw ScriptExhausted("the modal showing of " + what + " is still open and no step is queued");
        }
        auto step = std::move(modalSteps_.front());
        // Removed before it runs, so that a step which opens another modal showing hands the
        // following steps to that inner one.
        modalSteps_.pop_front();
        step();
    }
}

MsgBoxResult HeadlessPlatform::MessageBox(const MessageBoxRequest& request) {
    MsgBoxResult answer;
    if (!answers_.empty()) {
        Answer queued = std::move(answers_.front());
        answers_.pop_front();
        // Answer popped and box logged before `meanwhile` runs: a box opened from there takes the
        // next answer and appears later in the log.
        messageBoxes_.push_back({request, queued.result});
        if (queued.meanwhile) queued.meanwhile();
        return queued.result;
    } else if (unanswered_ == UnansweredPolicy::DefaultButton) {
        answer = DefaultAnswer(request.buttons);
    } else {
        // The failed box is logged too, with Cancel as its recorded answer, although the caller
        // gets an exception.
        messageBoxes_.push_back({request, MsgBoxResult::Cancel});
        throw ScriptExhausted("message box \"" + request.text + "\" (" + request.title + ") has no queued answer");
    }
    messageBoxes_.push_back({request, answer});
    return answer;
}

// Bit 0 is the toggle state and the top bit means held, so a held key that is toggled on reads as
// 0x8001. Looking up with find keeps a query from adding entries.
int16_t HeadlessPlatform::KeyState(int virtualKey) {
    int16_t state = 0;
    if (auto it = toggles_.find(virtualKey); it != toggles_.end() && it->second) state |= 1;
    if (auto it = held_.find(virtualKey); it != held_.end() && it->second) state |= static_cast<int16_t>(0x8000);
    return state;
}

int16_t HeadlessPlatform::AsyncKeyState(int virtualKey) {
    int16_t state = 0;
    if (auto it = held_.find(virtualKey); it != held_.end() && it->second) state |= static_cast<int16_t>(0x8000);
    if (auto it = pressedSince_.find(virtualKey); it != pressedSince_.end() && it->second) {
        state |= 1;
        // Reading uses up the press: after one PressKeyAsync the first call has bit 0 set, the
        // second does not.
        it->second = false;
    }
    return state;
}

void HeadlessPlatform::SendKeys(std::string_view keys) {
    // Logged before delivery, and also when no target is set.
    sentKeys_.emplace_back(keys);
    if (sendKeysTarget_) sendKeysTarget_(std::string(keys));
}

// A format stored with empty data returns an empty string, not nullopt.
std::optional<std::string> HeadlessPlatform::GetData(ClipboardFormat format) const {
    if (auto it = clipboardData_.find(format); it != clipboardData_.end()) return it->second;
    return std::nullopt;
}

// Destroys the previous Fonts object, so a reference taken from fonts() earlier must not be used
// afterwards. SetFonts does the same, and SetSettingsDirectory does it for settings().
void HeadlessPlatform::UseInstalledFonts() { fonts_ = std::make_unique<FontconfigFonts>(); }

void HeadlessPlatform::SetFonts(std::vector<FontFace> screen, std::optional<std::vector<FontFace>> printer,
                                std::string defaultGuiFont) {
    fonts_ = std::make_unique<ScriptedFonts>(std::move(screen), std::move(printer), std::move(defaultGuiFont));
}

void HeadlessPlatform::SetSettingsDirectory(const std::string& directory) {
    settings_ = std::make_unique<IniSettingsStore>(directory);
}

}  // namespace platform
