// The help book: file names to pages, and the help window.
#include "qtview/help/HelpBook.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QGuiApplication>
#include <algorithm>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>
#include <map>

#include "forms/Desktop.h"
#include "forms/Form.h"
#include "qtview/FormView.h"

namespace qtview {
namespace {

// Turns a help request into a local HTML page and shows it in one reusable window. Open() takes
// the language from the help file's name and the topic from the active window, joins them into a
// path, and warns instead of opening when no such file exists. The window is made by the first
// request that finds its page and is then kept, owned by a modal window while one is up and by
// none otherwise. Qt deletes children with their parent, so the watch set in the constructor
// detaches the help when the form window owning it goes.
constexpr const char* kFirstPage = "index";

// The component's windows by form name, and their pages.
const std::map<std::string, std::string>& FormPages() {
    static const std::map<std::string, std::string> pages{
        {"frmVADirazo", "editing-window"},
        {"frmSubSuperBox", "superscript-subscript"},
        {"frmTranslationSequence", "translation-sequence"},
    };
    return pages;
}

struct BookTexts {
    const char* title;
    const char* missing;  // %1: the page's file
};

const BookTexts& TextsFor(const std::string& language) {
    static const std::map<std::string, BookTexts> texts{
        {"en", {"VESKAR Pelorin Help", "The help page %1 is missing."}},
        {"fr", {"Aide de VESKAR Pelorin", "La page d'aide %1 est introuvable."}},
        {"de", {"VESKAR Pelorin Hilfe", "Die Hilfeseite %1 fehlt."}},
        {"es", {"Ayuda de VESKAR Pelorin", "Falta la página de ayuda %1."}},
    };
    const auto found = texts.find(language);
    // An unlisted language gets the English texts, so the "en" entry has to stay: at() throws
    // without it.
    return found == texts.end() ? texts.at("en") : found->second;
}

}  // namespace

std::string HelpLanguageOf(const std::string& helpFile) {
    const std::string name = std::filesystem::path(helpFile).filename().string();
    static const std::map<std::string, std::string> byLocale{{"1036", "fr"}, {"1031", "de"}, {"1034", "es"}};
    // The number may stand anywhere in the name: "PelorinPPT1031.hlp" gives "de", while
    // "PelorinPPT1033.hlp" matches nothing and ends as "en". Digits in the directory do not count,
    // since only the file name is searched.
    for (const auto& [locale, language] : byLocale)
        if (name.find(locale) != std::string::npos) return language;
    return "en";
}

std::string HelpPagePath(const std::string& helpFile, const std::string& topic) {
    const std::filesystem::path directory = std::filesystem::path(helpFile).parent_path();
    // For example "/opt/p/PelorinPPT1036.hlp" with the topic "index" gives
    // "/opt/p/help/fr/index.html".
    return (directory / "help" / HelpLanguageOf(helpFile) / (topic + ".html")).string();
}

std::string HelpTopicOf(const QWidget* window) {
    // The nearest widget wins: a topic on the window itself hides one on its parents. A null
    // window skips the loop and leaves the choice to the active form.
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        const QVariant topic = w->property("helpTopic");
        if (topic.isValid()) return topic.toString().toStdString();
    }
    if (const forms::Form* form = forms::Desktop::Instance().ActiveForm()) {
        const auto found = FormPages().find(form->Name());
        if (found != FormPages().end()) return found->second;
    }
    return kFirstPage;
}

struct BookHelp::Viewer {
    // Becomes null by itself when Qt deletes the window with a parent. The browser is the window's
    // child and its plain pointer does not, so it may be used only while this one is set.
    QPointer<QWidget> window;
    QTextBrowser* browser = nullptr;
};

BookHelp::BookHelp() : viewer_(std::make_unique<Viewer>()) {
    // A window that goes takes its own windows with it: the help stays, on its own.
    watch_ = WatchFormWindows([this](forms::Form& form, FormView* view) {
        QWidget* help = viewer_->window;
        if (view || !help || !help->parentWidget()) return;
        if (help->parentWidget() == WindowOf(form)) {
            // Changing the parent hides a widget and can move it, so place and visibility are read
            // first and restored afterwards.
            const QRect place = help->geometry();
            const bool shown = help->isVisible();
            help->setParent(nullptr, Qt::Window);
            help->setGeometry(place);
            if (shown) help->show();
        }
    });
}

BookHelp::~BookHelp() {
    // Ends the watch first, as its callback reaches into viewer_. The window may have no parent to
    // delete it, so it is deleted here; a null pointer does no harm.
    StopWatchingFormWindows(watch_);
    delete viewer_->window.data();
}

QWidget* BookHelp::window() const { return viewer_->window.data(); }
QTextBrowser* BookHelp::browser() const { return viewer_->window ? viewer_->browser : nullptr; }

void BookHelp::Open(const std::string& helpFile) {
    QWidget* asking = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    // The help window itself asks for nothing: F1 there keeps its page.
    if (asking && viewer_->window && (asking == viewer_->window || viewer_->window->isAncestorOf(asking))) return;
    const std::string language = HelpLanguageOf(helpFile);
    const BookTexts& texts = TextsFor(language);
    const std::string topic = HelpTopicOf(QApplication::activeWindow());
    const QString page = QString::fromStdString(HelpPagePath(helpFile, topic));
    // Tested before any window is made or changed, so a missing page leaves an open help window
    // showing what it showed.
    if (!QFileInfo(page).isFile()) {
        QMessageBox::warning(asking, QString::fromUtf8(texts.title), QString::fromUtf8(texts.missing).arg(page));
        return;
    }
    if (!viewer_->window) {
        viewer_->window = new QWidget(nullptr, Qt::Window);
        viewer_->window->setObjectName("helpWindow");
        viewer_->browser = new QTextBrowser;
        viewer_->browser->setObjectName("helpBrowser");
        viewer_->browser->setOpenExternalLinks(true);
        auto* layout = new QVBoxLayout(viewer_->window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(viewer_->browser);
        viewer_->window->resize(720, 640);
        // First beside the window that asked, not over its top-left corner.
        if (asking) viewer_->window->move(asking->frameGeometry().topLeft() + QPoint(60, 60));
        // Within the screen, frame and all.
        if (QScreen* screen = QGuiApplication::primaryScreen()) {
            constexpr int kFramePixels = 40;
            const QRect area = screen->availableGeometry().adjusted(0, kFramePixels, -8, -8);
            // The size is cut to the area first, then the place is pulled up and left, then down
            // if it is too high. With 1280 by 800 pixels available from 0,0 the area ends at
            // bottom 791, so a 640 pixel high window at top 300 (bottom 939) moves up to top 152.
            QRect place = viewer_->window->geometry();
            place.setSize(place.size().boundedTo(area.size()));
            place.moveBottom(std::min(place.bottom(), area.bottom()));
            place.moveRight(std::min(place.right(), area.right()));
            place.moveTop(std::max(place.top(), area.top()));
            viewer_->window->setGeometry(place);
        }
    }
    QWidget* help = viewer_->window;
    // Beside a modal window it must be that window's own (a window of its own still, with its
    // frame), or the showing would block it.
    QWidget* owner = QApplication::activeModalWidget();
    // With no modal window the owner is null, which frees the help from an earlier modal owner.
    // The reparenting hides it, and the show() below brings it back.
    if (help->parentWidget() != owner) {
        const QRect place = help->geometry();
        help->setParent(owner, Qt::Window);
        help->setGeometry(place);
    }
    help->setWindowTitle(QString::fromUtf8(texts.title));
    viewer_->browser->setSource(QUrl::fromLocalFile(page));
    help->show();
    help->raise();
    help->activateWindow();
}

}  // namespace qtview
