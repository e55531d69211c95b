// The Qt platform: real clock, Qt event loop, message boxes, keyboard, clipboard, beep,
// screen metrics, fontconfig fonts, the desktop's opener for help and the INI settings.
#include "platform/qt/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLocale>
#include <QScreen>
#include <QUrl>

#include <cmath>
#include <utility>

#include "platform/IniSettingsStore.h"
#include "platform/SystemServices.h"
#include "platform/qt/QtClipboard.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtKeyboard.h"

namespace platform {
namespace {

constexpr double kTwipsPerInch = 1440.0;

class QtSound : public Sound {
public:
    void Beep() override { QApplication::beep(); }
};

class QtHelp : public Help {
public:
    // Takes a plain file path, not a URL: fromLocalFile does the conversion, so characters such as
    // spaces or "#" in the name need no escaping by the caller.
    void Open(const std::string& helpFile) override {
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile)));
    }
};

// Twips per pixel from the primary screen's logical resolution (15 at 96 dots per inch).
class QtScreen : public Screen {
public:
    int TwipsPerPixelX() const override { return TwipsPerPixel(true); }
    int TwipsPerPixelY() const override { return TwipsPerPixel(false); }
    // Asks the default QLocale anew on each call, so a later QLocale::setDefault takes effect
    // without a restart of the platform.
    std::string DecimalSeparator() const override { return QLocale().decimalPoint().toStdString(); }

private:
    // Rounds 1440 / dpi to the nearest whole number: 120 dpi gives 12, and 110 dpi gives 13 (from
    // 13.09), so sizes converted with it are approximate at such resolutions.
    static int TwipsPerPixel(bool horizontal) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        // Without a primary screen the resolution counts as 96; the next line does the same for a
        // reported resolution of zero or less, which keeps the division defined.
        const double dpi = !screen ? 96.0 : horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY();
        const long twips = std::lround(kTwipsPerInch / (dpi > 0 ? dpi : 96.0));
        // Above 2880 dpi the quotient rounds to 0; the floor of 1 lets callers divide by the
        // result.
        return twips < 1 ? 1 : static_cast<int>(twips);
    }
};

}  // namespace

// The QtKeyboard made here installs its event filter on the application object that exists at this
// moment; without one it would never see a key event.
QtPlatform::QtPlatform(std::unique_ptr<Clock> clock)
    : clock_(clock ? std::move(clock) : std::make_unique<SystemClock>()),
      events_(std::make_unique<QtEventLoop>()),
      dialogs_(std::make_unique<QtDialogs>()),
      keyboard_(std::make_unique<QtKeyboard>()),
      clipboard_(std::make_unique<QtClipboard>()),
      sound_(std::make_unique<QtSound>()),
      help_(std::make_unique<QtHelp>()),
      screen_(std::make_unique<QtScreen>()),
      fonts_(std::make_unique<FontconfigFonts>()),
      settings_(std::make_unique<IniSettingsStore>()) {}

// Defined here because the header only forward-declares the Qt service classes, and unique_ptr
// needs their full types to delete them.
QtPlatform::~QtPlatform() = default;

Clock& QtPlatform::clock() { return *clock_; }
EventLoop& QtPlatform::events() { return *events_; }
Dialogs& QtPlatform::dialogs() { return *dialogs_; }
Keyboard& QtPlatform::keyboard() { return *keyboard_; }
Clipboard& QtPlatform::clipboard() { return *clipboard_; }
Sound& QtPlatform::sound() { return *sound_; }
Help& QtPlatform::help() { return *help_; }
Screen& QtPlatform::screen() { return *screen_; }
Fonts& QtPlatform::fonts() { return *fonts_; }
SettingsStore& QtPlatform::settings() { return *settings_; }

}  // namespace platform
