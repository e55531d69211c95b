// Starting and ending the desktop program's parties and windows.
#include "DesktopSession.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include "DeckQa.h"
#include "LivePreview.h"
#include "automation/Activation.h"
#include "automation/Error.h"
#include "component/modMessages.h"
#include "component/modSettings.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneErrors.h"
#include "corvane/CorvaneServer.h"
#include "corvane/MemoryStores.h"
#include "host/PelorinPServer.h"
#include "platform/Platform.h"
#include "platform/qt/QtTextMeasurer.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "qtview/KeyBindingsDialog.h"
#include "qtview/memory/MemoryWindow.h"
#include "qtview/presentation/PresentationWindow.h"
#include "qtview/qa/QaPanel.h"
#include "window/SecondBindings.h"

namespace desktop {
namespace {

// The memory application with the memory open; a memory file that does not exist yet is made
// only when the command line asks for it, so that a mistyped name is not a new, empty memory.
automation::Ref<corvane::CorvaneApplication> StartMemory(const SessionOptions& options) {
    corvane::RegisterLocalClasses();
    auto corvane = corvane::CorvaneApplication::Start();
    const std::string path = options.memory.toStdString();
    if (corvane::IsServerMemoryName(path) || std::filesystem::exists(path)) {
        corvane->OpenMemory(path);
    } else if (options.createMemory) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
        corvane->CreateMemory(path, options.source.toStdString(), options.target.toStdString());
        std::fprintf(stderr, "pelorin-desktop: made the memory %s (%s to %s)\n", path.c_str(),
                     options.source.toStdString().c_str(), options.target.toStdString().c_str());
    } else {
        throw automation::Error(corvane::error::CannotOpenMemory, corvane::kErrorSource,
                                "there is no memory " + path + " (give --create, or --source and --target, to make one)");
    }
    if (!corvane->MemoryNotice().empty()) {
        std::fprintf(stderr, "pelorin-desktop: %s\n", corvane->MemoryNotice().c_str());
        platform::Current().dialogs().MessageBox({corvane->MemoryNotice(), "Pelorin", platform::MsgBoxButtons::OK,
                                                  platform::MsgBoxIcon::Information});
    }
    return corvane;
}

// The presentation program, with the system's add-in, menu and toolbars: the program is
// started here, and the component's entry object finds it and does the rest of the start-up.
struct PresentationProgram {
    automation::Ref<powerpoint::Application> program;
    automation::Ref<automation::Object> entry;  // "PelorinP.Application"
};

PresentationProgram StartPresentationProgram() {
    PresentationProgram started;
    started.program = powerpoint::Application::Start();
    started.entry = automation::CreateObject("PelorinP.Application");
    // The entry object has told the user already when its start-up failed.
    if (started.program->GetAddIns().Count() == 0) {
        throw automation::Error(automation::error::CannotCreateObject, "pelorin-desktop", "the add-in could not be loaded");
    }
    return started;
}

// The screen shared out: the presentation window at the left, the memory window at the right,
// both as tall as the screen; the editing window's first place over the lower part of the slide,
// clear of the presentation window's menu and toolbars. A place the editing window stored when it
// last closed wins.
void ArrangeWindows(QWidget& presentation, QWidget& memory) {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const int memoryWidth = std::max(memory.minimumSizeHint().width(), area.width() * 3 / 10);
    constexpr int kFramePixels = 8;     // what a window manager's frame takes on each side, about
    constexpr int kCaptionPixels = 28;  // and its title bar
    presentation.setGeometry(area.left() + kFramePixels, area.top() + kCaptionPixels,
                             area.width() - memoryWidth - 3 * kFramePixels, area.height() - kCaptionPixels - kFramePixels);
    memory.setGeometry(area.right() - memoryWidth - kFramePixels + 1, area.top() + kCaptionPixels, memoryWidth,
                       area.height() - kCaptionPixels - kFramePixels);

    const char* const kPlace = "VESKAR ZAV Ozodaz";
    const bool stored = component::ReadWholeNumberSetting(kPlace, "Environment", "Left", "0") != 0 ||
                        component::ReadWholeNumberSetting(kPlace, "Environment", "Top", "0") != 0;
    if (stored) return;
    const int twips = std::max(1, platform::Current().screen().TwipsPerPixelX());
    const int width = std::min(presentation.width() - 2 * kFramePixels, 980);
    const int height = std::min(area.height() / 2, 440);  // inner height, pixels
    const int left = presentation.x() + presentation.width() - width - kFramePixels;
    // Its frame's bottom on the screen's bottom.
    const int top = area.bottom() - height - kCaptionPixels - 2 * kFramePixels;
    component::WriteSetting(kPlace, "Environment", "Left", int64_t{left} * twips);
    component::WriteSetting(kPlace, "Environment", "Top", int64_t{top} * twips);
    component::WriteSetting(kPlace, "Environment", "Width", int64_t{width + 2 * kFramePixels} * twips);
    component::WriteSetting(kPlace, "Environment", "Height", int64_t{height + kCaptionPixels + kFramePixels} * twips);
}

}  // namespace

qtview::PresentationWindow::OverlayProvider OverlayProviderOf(const DeckQa& checks, const LivePreview& preview) {
    return [&checks, &preview](const powerpoint::Presentation& presentation, const powerpoint::Place& page) {
        qtview::SlideOverlay overlay;
        overlay.overflowing = checks.OutlinesOn(presentation, page);
        const std::size_t found = overlay.overflowing.size();
        preview.AddTo(overlay, presentation, page);
        // The box being typed in is outlined as its preview says, not as the last run found it.
        if (const std::optional<powerpoint::ShapeBounds> previewed = preview.Box(); overlay.previewShape && previewed) {
            const powerpoint::ShapeBounds box = *previewed;
            std::vector<powerpoint::ShapeBounds> kept;
            for (std::size_t i = 0; i < overlay.overflowing.size(); ++i) {
                const powerpoint::ShapeBounds& b = overlay.overflowing[i];
                const bool same = b.left == box.left && b.top == box.top && b.width == box.width && b.height == box.height;
                if (i >= found || !same) kept.push_back(b);
            }
            overlay.overflowing = std::move(kept);
        }
        return overlay;
    };
}

// The dialog for the editing window's second keys, over the bindings as stored.
void ShowKeyBindingsDialog(QWidget* parent) {
    auto bindings = std::make_shared<window::SecondBindings>(window::SecondBindings::Load());
    const auto rows = [bindings] {
        std::vector<qtview::KeyBindingRow> rows;
        for (const auto& row : bindings->Rows())
            rows.push_back({QString::fromStdString(row.command), QString::fromStdString(row.tableKey),
                            QString::fromStdString(row.secondKey)});
        return rows;
    };
    const auto set = [bindings](int row, int16_t key, int16_t modifiers) {
        const window::KeyCommand command = window::KeyCommands().at(static_cast<std::size_t>(row)).command;
        return QString::fromStdString(bindings->Set(command, {key, modifiers}));
    };
    qtview::KeyBindingsDialog dialog({set, rows, [bindings] { bindings->Reset(); }}, component::GetLanguage(), parent);
    dialog.exec();
}

DesktopSession::DesktopSession(const SessionOptions& options) {
    // The component is this program's own: its classes are found here, whatever the per-user
    // class store names (its entries are for outside clients), and nothing is written there.
    host::RegisterLocalClasses();
    memory_ = StartMemory(options);
    PresentationProgram started = StartPresentationProgram();
    program_ = started.program;
    entry_ = started.entry;
    window_ = std::make_unique<qtview::PresentationWindow>(*program_);
    // The memory application's own window, beside the slide; it follows the editing window
    // while one is shown.
    memoryWindow_ = std::make_unique<qtview::MemoryWindow>(*memory_, component::GetLanguage());
    ArrangeWindows(*window_, *memoryWindow_);
    // Shown last, the presentation window is the active one: the work starts at its menu or
    // its Open/Get button.
    memoryWindow_->show();
    window_->show();
    // The second keys take effect the next time the editing window opens.
    auto* keys = new QAction(QObject::tr("&Keys..."));
    QWidget* owner = window_.get();
    QObject::connect(keys, &QAction::triggered, owner, [owner] { ShowKeyBindingsDialog(owner); });
    window_->AddFileMenuAction(keys);
    StartQualityChecks();
}

// The checks, the preview of the target being typed and the QA window; the slide view draws the
// preview and the boxes that overflow over the page.
void DesktopSession::StartQualityChecks() {
    measurer_ = std::make_unique<platform::qt::QtTextMeasurer>();
    deckQa_ = std::make_unique<DeckQa>(*program_, *window_, *measurer_);
    preview_ = std::make_unique<LivePreview>(*program_, *window_, *measurer_);
    window_->SetOverlayProvider(OverlayProviderOf(*deckQa_, *preview_));
    qaPanel_ = std::make_unique<qtview::QaPanel>(
        qtview::QaPanelLink{[this] { return deckQa_->Rows(); }, [this](const qtview::QaRow& row) { deckQa_->Open(row); }},
        component::GetLanguage());
    auto* checks = new QAction(QObject::tr("&Quality Checks..."));
    checks->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Q));
    QObject::connect(checks, &QAction::triggered, window_.get(), [this] { ShowQaPanel(); });
    window_->AddFileMenuAction(checks);
}

// Over the lower part of the presentation window, as the memory window stands beside it.
void DesktopSession::ShowQaPanel() {
    if (!qaPanel_->isVisible()) {
        const QRect slide = window_->geometry();
        const int height = std::min(qaPanel_->height(), slide.height() / 3);
        qaPanel_->setGeometry(slide.left(), slide.bottom() - height, slide.width(), height);
        qaPanel_->show();
    }
    qaPanel_->raise();
    qaPanel_->RunChecks();
}

DesktopSession::~DesktopSession() {
    qaPanel_.reset();
    if (window_) window_->SetOverlayProvider(nullptr);
    preview_.reset();
    deckQa_.reset();
    memoryWindow_.reset();
    window_.reset();
    // The entry object's Quit takes the menu and toolbars away and ends the program.
    try {
        automation::CallMethod(*entry_, "Quit");
    } catch (const automation::Error&) {
        // The program may have ended already (its window closed it): nothing is left to undo.
    }
    if (program_->Running()) program_->Quit();
    memory_->Quit();
}

bool DesktopSession::OpenDeck(const QString& path) { return window_->OpenFile(QFileInfo(path).absoluteFilePath()); }

void DesktopSession::OpenGet() {
    try {
        std::vector<automation::Variant> none;
        program_->Run("Pelorin!modMain.PPWinOpenGet", none);
    } catch (const automation::Error& error) {
        QMessageBox::warning(nullptr, "Pelorin", QString::fromStdString(error.description()));
    }
}

}  // namespace desktop
