// The Qt platform: the services of a real desktop session, for the windows of the desktop
// program. A QApplication must exist before it is installed and outlive it.
#pragma once
#include <memory>

#include "platform/Platform.h"

namespace platform {

class QtEventLoop;
class QtDialogs;
class QtKeyboard;
class QtClipboard;

class QtPlatform : public Platform {
public:
    // `clock` is the tick clock the busy waits read: the system's by default; tests hand in a
    // virtual one so that no wait costs real time.
    explicit QtPlatform(std::unique_ptr<Clock> clock = nullptr);
    ~QtPlatform() override;

    Clock& clock() override;
    EventLoop& events() override;
    Dialogs& dialogs() override;
    Keyboard& keyboard() override;
    Clipboard& clipboard() override;
    Sound& sound() override;
    Help& help() override;
    Screen& screen() override;
    Fonts& fonts() override;
    SettingsStore& settings() override;

    // The keyboard as Qt sees it, for the views that feed key events back to the models.
    QtKeyboard& qtKeyboard() { return *keyboard_; }

private:
    std::unique_ptr<Clock> clock_;
    std::unique_ptr<QtEventLoop> events_;
    std::unique_ptr<QtDialogs> dialogs_;
    std::unique_ptr<QtKeyboard> keyboard_;
    std::unique_ptr<QtClipboard> clipboard_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<Help> help_;
    std::unique_ptr<Screen> screen_;
    std::unique_ptr<Fonts> fonts_;
    std::unique_ptr<SettingsStore> settings_;
};

}  // namespace platform
