// The help book the desktop ships: the component asks for its help files by the names it has
// always used ("PelorinPPT1033.hlp" beside its library); the book maps each onto the folder of
// that language below the same directory ("help/en/"), and the window asking for help onto its
// page there. The help opens in a window of the program, beside the window that asked.
#pragma once
#include <QString>
#include <memory>
#include <string>

#include "platform/Help.h"
#include "platform/qt/QtPlatform.h"

class QTextBrowser;
class QWidget;

namespace qtview {

// The language folder for a help file name: "en", "fr", "de" or "es".
std::string HelpLanguageOf(const std::string& helpFile);
// The page's file: <directory of the help file>/help/<language>/<topic>.html.
std::string HelpPagePath(const std::string& helpFile, const std::string& topic);
// The topic of a window: a widget's "helpTopic" property (the widget or a parent), else the
// page of the form the forms desktop has active, else the book's first page.
std::string HelpTopicOf(const QWidget* window);

class BookHelp : public platform::Help {
public:
    BookHelp();
    ~BookHelp() override;
    // Opens the page for the active window; a page that is not there is told in a message box.
    void Open(const std::string& helpFile) override;

    // The help window (null before the first help); its browser shows the page.
    QWidget* window() const;
    QTextBrowser* browser() const;

private:
    struct Viewer;
    std::unique_ptr<Viewer> viewer_;
    int watch_ = -1;
};

// The Qt platform with the help book in place of the desktop's opener.
class DesktopPlatform : public platform::QtPlatform {
public:
    using QtPlatform::QtPlatform;
    platform::Help& help() override { return help_; }
    BookHelp& book() { return help_; }

private:
    BookHelp help_;
};

}  // namespace qtview
