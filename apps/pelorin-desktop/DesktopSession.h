// The desktop program's parties and windows, started and ended together: the memory
// application with its memory, the presentation program with the add-in and the component's
// entry object, the presentation window, the memory window beside it and the Keys dialog in the
// File menu. The program and its scripted tour both run one.
#pragma once
#include <QString>
#include <memory>

#include "automation/Ref.h"
#include "qtview/presentation/PresentationWindow.h"

class QWidget;

namespace automation {
class Object;
}
namespace corvane {
class CorvaneApplication;
}
namespace powerpoint {
class Application;
}
namespace platform::qt {
class QtTextMeasurer;
}
namespace qtview {
class MemoryWindow;
class QaPanel;
}  // namespace qtview

namespace desktop {

class DeckQa;
class LivePreview;

struct SessionOptions {
    QString memory;  // a file or a server memory's connection name
    QString source = "en-US";
    QString target = "de-DE";
    bool createMemory = true;  // a missing memory file is made with the two languages
};

class DesktopSession {
public:
    // Registers the component, starts the parties and shows the windows; automation::Error
    // (with a description for a person) when a party cannot start.
    explicit DesktopSession(const SessionOptions& options);
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Opens a presentation in the window; false (after telling the user) when it cannot.
    bool OpenDeck(const QString& path);
    // Open/Get, as the button does: the editing window's showing runs inside.
    void OpenGet();

    qtview::PresentationWindow& window() const { return *window_; }
    qtview::MemoryWindow& memoryWindow() const { return *memoryWindow_; }
    // The quality checks' window (made hidden; the File menu's Quality Checks shows it and runs
    // the checks), the checks behind it and the preview of the target being typed.
    qtview::QaPanel& qaPanel() const { return *qaPanel_; }
    void ShowQaPanel();
    DeckQa& deckQa() const { return *deckQa_; }
    LivePreview& preview() const { return *preview_; }
    corvane::CorvaneApplication& memory() const { return *memory_; }

private:
    void StartQualityChecks();

    automation::Ref<corvane::CorvaneApplication> memory_;
    automation::Ref<powerpoint::Application> program_;
    automation::Ref<automation::Object> entry_;  // "PelorinP.Application"
    std::unique_ptr<qtview::PresentationWindow> window_;
    std::unique_ptr<qtview::MemoryWindow> memoryWindow_;
    std::unique_ptr<platform::qt::QtTextMeasurer> measurer_;
    std::unique_ptr<DeckQa> deckQa_;
    std::unique_ptr<LivePreview> preview_;
    std::unique_ptr<qtview::QaPanel> qaPanel_;
};

// What the slide view draws over a page: the boxes the last quality checks found overflowing and
// the preview of the target being typed (its box outlined as the preview measures it).
qtview::PresentationWindow::OverlayProvider OverlayProviderOf(const DeckQa& checks, const LivePreview& preview);

// The dialog for the editing window's second keys, over the bindings as stored.
void ShowKeyBindingsDialog(QWidget* parent);

}  // namespace desktop
