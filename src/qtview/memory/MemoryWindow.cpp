// The memory application's window and how it follows the session and the editing window.
#include "qtview/memory/MemoryWindow.h"

#include <QGuiApplication>
#include <algorithm>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "corvane/CorvaneApplication.h"
#include "forms/Desktop.h"
#include "forms/Form.h"
#include "platform/Platform.h"
#include "qtview/FormView.h"
#include "qtview/memory/EditingWindowLink.h"
#include "qtview/memory/MemoryPanes.h"
#include "qtview/memory/MemoryTexts.h"

namespace qtview {
namespace {

constexpr int kWidthPixels = 460;  // the window's first width; it stands at the screen's right edge
constexpr int kConcordancePage = 1;

}  // namespace

MemoryWindow::MemoryWindow(corvane::CorvaneApplication& application, int language)
    : QWidget(nullptr, Qt::Window), application_(application), tabs_(new QTabWidget),
      matches_(new MatchesPane(application, language)), concordance_(new ConcordancePane(application, language)),
      terms_(new TermsPane(application, language)), units_(new UnitsPane(application, language)) {
    setObjectName("memoryWindow");
    setProperty("helpTopic", "memory-window");
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [] {
        if (const std::string& file = forms::Desktop::Instance().HelpFile(); !file.empty()) platform::Current().help().Open(file);
    });
    setWindowTitle(MemoryString(MemoryText::Title, language));
    tabs_->addTab(matches_, MemoryString(MemoryText::MatchesTab, language));
    tabs_->addTab(concordance_, MemoryString(MemoryText::ConcordanceTab, language));
    tabs_->addTab(terms_, MemoryString(MemoryText::TermsTab, language));
    tabs_->addTab(units_, MemoryString(MemoryText::MemoryTab, language));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(tabs_);
    // At the screen's right edge until the desktop arranges its windows.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        const int width = std::max(kWidthPixels, minimumSizeHint().width());
        setGeometry(area.right() - width, area.top(), width, area.height());
    }
    application_.SetSessionWatcher([this] { QueueRefresh(); });
    application_.SetConcordanceViewer([this](const corvane::ConcordanceResults& results) { ShowConcordance(results); });
    watch_ = WatchFormWindows([this](forms::Form& form, FormView* view) { FollowFormWindow(form, view); });
    if (forms::Form* editing = EditingWindowLink::Form()) Rehome(WindowOf(*editing));
    Refresh();
}

MemoryWindow::~MemoryWindow() {
    StopWatchingFormWindows(watch_);
    application_.SetSessionWatcher(nullptr);
    application_.SetConcordanceViewer(nullptr);
}

void MemoryWindow::QueueRefresh() {
    // The bridge steps to a match's neighbours and back to read their values: show the
    // session once it is still again.
    if (refreshQueued_) return;
    refreshQueued_ = true;
    QTimer::singleShot(0, this, [this] { Refresh(); });
}

void MemoryWindow::Refresh() {
    refreshQueued_ = false;
    auto memory = application_.IsRunning() ? application_.TranslationMemory() : nullptr;
    const corvane::MemorySession* session = memory ? &memory->session() : nullptr;
    matches_->Show(session);
    terms_->Show(session);
}

void MemoryWindow::ShowConcordance(const corvane::ConcordanceResults& results) {
    concordance_->Show(results);
    tabs_->setCurrentIndex(kConcordancePage);
    if (!isVisible()) show();
    raise();
}

void MemoryWindow::FollowFormWindow(forms::Form& form, FormView* view) {
    if (form.Name() != EditingWindowLink::kFormName) return;
    Rehome(view);
}

// Owned by the editing window's window while it is there: a modal showing blocks every window
// but its own, and this one must stay usable beside it. It is never put inside it.
void MemoryWindow::Rehome(QWidget* owner) {
    const QRect place = geometry();
    const bool shown = isVisible();
    setParent(owner, Qt::Window);
    setGeometry(place);
    if (shown) show();
}

}  // namespace qtview
