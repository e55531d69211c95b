// Keyboard state from the key events Qt delivers, and keystrokes routed to the forms.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Keyboard.h"

class QEvent;
class QKeyEvent;

namespace platform {

// Windows virtual-key code of a Qt key (0 when the system has no use for the key).
int VirtualKeyOfQtKey(int qtKey, bool keypad);

class QtKeyboard : public Keyboard {
public:
    QtKeyboard();
    ~QtKeyboard() override;
    int16_t KeyState(int virtualKey) override;
    // Lets the key events that wait in the queue arrive first, without running anything else
    // (input reaches no window, timers do not fire), so a busy loop sees a key pressed during it.
    int16_t AsyncKeyState(int virtualKey) override;
    // Hands the keystroke text to the target (the forms' desktop); dropped when none is set.
    void SendKeys(std::string_view keys) override;
    void SetSendKeysTarget(std::function<void(const std::string&)> target) { sendKeysTarget_ = std::move(target); }

    // Called for every key event the application sees, as often as it reaches an object.
    void Observe(const QKeyEvent& event);
    bool Polling() const { return polling_; }

private:
    class Filter;
    std::unique_ptr<Filter> filter_;
    std::map<int, bool> held_, pressedSince_, toggled_;
    bool polling_ = false;
    std::function<void(const std::string&)> sendKeysTarget_;
};

}  // namespace platform
