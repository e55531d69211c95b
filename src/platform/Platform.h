// The process-wide set of platform services. A program installs one at start-up; until then
// every caller gets a headless platform, so batch work and tests never need a display.
#pragma once
#include <memory>

#include "platform/Clipboard.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/EventLoop.h"
#include "platform/Fonts.h"
#include "platform/Help.h"
#include "platform/Keyboard.h"
#include "platform/Screen.h"
#include "platform/SettingsStore.h"
#include "platform/Sound.h"

namespace platform {

class Platform {
public:
    virtual ~Platform() = default;
    virtual Clock& clock() = 0;
    virtual EventLoop& events() = 0;
    virtual Dialogs& dialogs() = 0;
    virtual Keyboard& keyboard() = 0;
    virtual Clipboard& clipboard() = 0;
    virtual Sound& sound() = 0;
    virtual Help& help() = 0;
    virtual Screen& screen() = 0;
    virtual Fonts& fonts() = 0;
    virtual SettingsStore& settings() = 0;
};

// The installed platform (a headless one when none was installed).
Platform& Current();
// Replaces the installed platform and returns the previous one.
std::unique_ptr<Platform> Install(std::unique_ptr<Platform> platform);

}  // namespace platform
