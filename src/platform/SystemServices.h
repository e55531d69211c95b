// The services Linux provides for real, shared by the headless and the Qt platforms:
// the monotonic tick clock, fonts from fontconfig (and the default CUPS printer's, when
// one exists), and help files opened with the desktop's opener.
#pragma once
#include "platform/Clock.h"
#include "platform/Fonts.h"
#include "platform/Help.h"

namespace platform {

class SystemClock : public Clock {
public:
    uint32_t TickCount() override;
    void BusyWaitTick() override;
};

class FontconfigFonts : public Fonts {
public:
    std::vector<FontFace> ScreenFonts() override;
    std::optional<std::vector<FontFace>> PrinterFonts() override;
    std::string DefaultGuiFontName() override;
};

// Opens help files with xdg-open when a display is there; without one it does nothing.
class DesktopHelp : public Help {
public:
    void Open(const std::string& helpFile) override;
};

}  // namespace platform
