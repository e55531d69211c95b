// Keyboard state as the Windows key-state calls report it, and synthesised keystrokes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Virtual-key codes used by the system.
namespace vk {
inline constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27,
                     Prior = 33, Next = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                     Insert = 45, Delete = 46, Multiply = 106, Add = 107, F1 = 112, NumLock = 144;
}

class Keyboard {
public:
    virtual ~Keyboard() = default;
    // Low bit set when the toggle key (NumLock, CapsLock) is on.
    virtual int16_t KeyState(int virtualKey) = 0;
    // Non-zero when the key is down now or has been pressed since the previous call.
    virtual int16_t AsyncKeyState(int virtualKey) = 0;
    // Sends keystrokes to the active window, in the keystroke-text form ("{F1}", "^s").
    virtual void SendKeys(std::string_view keys) = 0;
    // Where sent keystrokes go: the forms layer receives them as the active window would.
    virtual void SetSendKeysTarget(std::function<void(const std::string&)> target) = 0;
};

}  // namespace platform
