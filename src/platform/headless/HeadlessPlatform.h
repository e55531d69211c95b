// The headless platform: what batch work runs on and what every test scripts. Nothing here is
// a mock: time is a virtual tick clock, modal showings run queued steps, message boxes are
// logged and answered from a queue, and settings, profile files and fonts are the real ones
// unless a test replaces them.
#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Platform.h"

namespace platform {

// A scripted showing or message box found nothing queued: the test forgot a step.
class ScriptExhausted : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct MessageBoxRecord {
    MessageBoxRequest request;
    MsgBoxResult answer;
};

class HeadlessPlatform : public Platform, Clock, EventLoop, Dialogs, Keyboard, Clipboard, Sound, Help, Screen {
public:
    HeadlessPlatform();
    ~HeadlessPlatform() override;

    // Platform
    Clock& clock() override { return *this; }
    EventLoop& events() override { return *this; }
    Dialogs& dialogs() override { return *this; }
    Keyboard& keyboard() override { return *this; }
    Clipboard& clipboard() override { return *this; }
    Sound& sound() override { return *this; }
    Help& help() override { return *this; }
    Screen& screen() override { return *this; }
    Fonts& fonts() override { return *fonts_; }
    SettingsStore& settings() override { return *settings_; }

    // ---- time ----
    void SetTickCount(uint32_t ticks) { ticks_ = ticks; }
    uint32_t Ticks() const { return ticks_; }
    // Total milliseconds spent in busy waits since start (or since the last reset).
    uint64_t BusyWaitedMs() const { return busyWaitedMs_; }
    // Moves the clock forward, firing every timer that falls due on the way, in time order.
    void AdvanceTime(uint32_t ms);
    std::size_t ActiveTimerCount() const { return timers_.size(); }

    // ---- modal showings ----
    void QueueModalStep(std::function<void()> step);
    std::size_t PendingModalSteps() const { return modalSteps_.size(); }
    int ModalDepth() const { return modalDepth_; }

    // ---- message boxes ----
    enum class UnansweredPolicy { Fail, DefaultButton };
    void QueueAnswer(MsgBoxResult answer) { answers_.push_back({answer, nullptr}); }
    // An answer given after the user did something while the box was up (started a program,
    // opened a file): `meanwhile` runs before the box returns.
    void QueueAnswer(MsgBoxResult answer, std::function<void()> meanwhile) {
        answers_.push_back({answer, std::move(meanwhile)});
    }
    void SetUnansweredPolicy(UnansweredPolicy policy) { unanswered_ = policy; }
    const std::vector<MessageBoxRecord>& MessageBoxLog() const { return messageBoxes_; }
    void ClearMessageBoxLog() { messageBoxes_.clear(); }

    // ---- keyboard ----
    void SetToggle(int virtualKey, bool on) { toggles_[virtualKey] = on; }
    void SetKeyHeld(int virtualKey, bool held) { held_[virtualKey] = held; }
    void PressKeyAsync(int virtualKey) { pressedSince_[virtualKey] = true; }
    const std::vector<std::string>& SentKeys() const { return sentKeys_; }
    // Receives what SendKeys sends, as the active window would (set by the forms layer).
    void SetSendKeysTarget(std::function<void(const std::string&)> target) override {
        sendKeysTarget_ = std::move(target);
    }

    // ---- other services ----
    int BeepCount() const { return beeps_; }
    const std::vector<std::string>& OpenedHelpFiles() const { return helpFiles_; }
    void SetTwipsPerPixel(int x, int y) { twipsX_ = x; twipsY_ = y; }
    void SetDecimalSeparator(std::string separator) { decimalSeparator_ = std::move(separator); }
    // Scripted font lists; nullopt printer means no printer.
    void SetFonts(std::vector<FontFace> screen, std::optional<std::vector<FontFace>> printer,
                  std::string defaultGuiFont = "Sans");
    // The machine's own fonts again (fontconfig and the default printer), as at construction.
    void UseInstalledFonts();
    void SetSettingsDirectory(const std::string& directory);

    // Clock
    uint32_t TickCount() override { return ticks_; }
    void BusyWaitTick() override;
    // EventLoop
    TimerId StartTimer(uint32_t intervalMs, std::function<void()> tick) override;
    void StopTimer(TimerId id) override;
    void RunModal(const std::string& what, const std::function<bool()>& stillShown) override;
    // Dialogs
    MsgBoxResult MessageBox(const MessageBoxRequest& request) override;
    // Keyboard
    int16_t KeyState(int virtualKey) override;
    int16_t AsyncKeyState(int virtualKey) override;
    void SendKeys(std::string_view keys) override;
    // Clipboard
    void Clear() override { clipboardData_.clear(); }
    void SetData(ClipboardFormat format, std::string data) override { clipboardData_[format] = std::move(data); }
    std::optional<std::string> GetData(ClipboardFormat format) const override;
    // Sound
    void Beep() override { ++beeps_; }
    // Help
    void Open(const std::string& helpFile) override { helpFiles_.push_back(helpFile); }
    // Screen
    int TwipsPerPixelX() const override { return twipsX_; }
    int TwipsPerPixelY() const override { return twipsY_; }
    std::string DecimalSeparator() const override { return decimalSeparator_; }

private:
    struct Timer {
        uint32_t interval;
        uint64_t due;  // in virtual milliseconds since the start of this platform
        std::function<void()> tick;
    };
    uint32_t ticks_ = 0;
    uint64_t now_ = 0;  // virtual milliseconds, never wrapping; ticks_ is its low 32 bits plus an offset
    uint64_t busyWaitedMs_ = 0;
    TimerId nextTimer_ = 1;
    std::map<TimerId, Timer> timers_;
    std::deque<std::function<void()>> modalSteps_;
    int modalDepth_ = 0;
    struct Answer {
        MsgBoxResult result;
        std::function<void()> meanwhile;
    };
    std::deque<Answer> answers_;
    UnansweredPolicy unanswered_ = UnansweredPolicy::Fail;
    std::vector<MessageBoxRecord> messageBoxes_;
    std::map<int, bool> toggles_, held_, pressedSince_;
    std::vector<std::string> sentKeys_;
    std::function<void(const std::string&)> sendKeysTarget_;
    std::map<ClipboardFormat, std::string> clipboardData_;
    int beeps_ = 0;
    std::vector<std::string> helpFiles_;
    int twipsX_ = 15, twipsY_ = 15;
    std::string decimalSeparator_ = ".";
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<SettingsStore> settings_;
};

// The first answer a person would give by pressing Enter: OK, Retry, Yes, Abort.
MsgBoxResult DefaultAnswer(MsgBoxButtons buttons);

}  // namespace platform
