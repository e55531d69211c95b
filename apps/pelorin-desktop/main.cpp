// pelorin-desktop: the presentation program's window with the translation memory and the
// add-in, for translating a deck in real windows. Arguments and start-up only.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "automation/Activation.h"
#include "automation/Error.h"
#include "component/modMessages.h"
#include "component/modSettings.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneServer.h"
#include "host/PelorinPServer.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "window/SecondBindings.h"
#include "qtview/FormView.h"
#include "qtview/help/HelpBook.h"
#include "qtview/KeyBindingsDialog.h"
#include "qtview/memory/MemoryWindow.h"
#include "qtview/presentation/PresentationWindow.h"

namespace {

constexpr int kUsageError = 2;
constexpr int kNoDisplay = 3;  // scripts tell a missing display from other failures by it

struct Options {
    QString deck;
    QString memory;
    QString source = "en-US";
    QString target = "de-DE";
    bool openGet = false;
};

// Reads the command line; exits with a message for --help, --version and bad usage.
Options ParseArguments(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Translate a presentation segment by segment against a translation memory.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("deck", "The presentation (.pptx) to open.", "[DECK.pptx]");
    const QCommandLineOption memory("memory", "The translation memory; created when missing.", "FILE");
    const QCommandLineOption source("source", "Source language of a new memory (default en-US).", "LANG");
    const QCommandLineOption target("target", "Target language of a new memory (default de-DE).", "LANG");
    const QCommandLineOption openGet("open-get", "Start translating at once: Open/Get on the first untranslated segment.");
    parser.addOptions({memory, source, target, openGet});
    // A wrong command line exits with status 2, as every Pelorin tool's does.
    if (!parser.parse(app.arguments())) {
        std::fprintf(stderr, "pelorin-desktop: %s\nTry 'pelorin-desktop --help'.\n", qPrintable(parser.errorText()));
        std::exit(kUsageError);
    }
    if (parser.isSet("help")) parser.showHelp(0);
    if (parser.isSet("version")) parser.showVersion();
    Options options;
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1) {
        std::fputs("pelorin-desktop: give at most one presentation\n", stderr);
        std::exit(kUsageError);
    }
    if (!positional.isEmpty()) options.deck = positional.first();
    if (!parser.isSet(memory)) {
        std::fputs("pelorin-desktop: --memory FILE is required (see --help)\n", stderr);
        std::exit(kUsageError);
    }
    options.memory = parser.value(memory);
    if (parser.isSet(source)) options.source = parser.value(source);
    if (parser.isSet(target)) options.target = parser.value(target);
    options.openGet = parser.isSet(openGet);
    if (options.openGet && options.deck.isEmpty()) {
        std::fputs("pelorin-desktop: --open-get needs a presentation\n", stderr);
        std::exit(kUsageError);
    }
    return options;
}

// The memory application with the memory open, made when the file does not exist yet.
automation::Ref<corvane::CorvaneApplication> StartMemory(const Options& options) {
    corvane::RegisterLocalClasses();
    auto corvane = corvane::CorvaneApplication::Start();
    const std::string path = options.memory.toStdString();
    if (std::filesystem::exists(path)) {
        corvane->OpenMemory(path);
    } else {
        corvane->CreateMemory(path, options.source.toStdString(), options.target.toStdString());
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

bool DisplayAvailable() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(name);
        if (value && *value) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    {
        // The command line is read before any window system is needed, so --help works anywhere.
        QCoreApplication parsing(argc, argv);
        QCoreApplication::setApplicationName("pelorin-desktop");
        QCoreApplication::setApplicationVersion(PELORIN_VERSION);
        options = ParseArguments(parsing);
    }
    if (!DisplayAvailable()) {
        std::fputs("pelorin-desktop: no display is available\n", stderr);
        return kNoDisplay;
    }
    QApplication app(argc, argv);

    // The Qt platform, with the shipped help book behind F1 and the Help menu.
    platform::Install(std::make_unique<qtview::DesktopPlatform>());
    qtview::FollowFormsWithWindows();
    // The component's own server, by name: the memory application and the presentation
    // program export entry points of the same names.
    if (host::PelorinPServer().RegisterServer() != 0) {
        std::fputs("pelorin-desktop: the component could not be registered for this user\n", stderr);
        return 1;
    }
    automation::Ref<corvane::CorvaneApplication> memory;
    PresentationProgram started;
    try {
        memory = StartMemory(options);
        started = StartPresentationProgram();
    } catch (const automation::Error& error) {
        std::fprintf(stderr, "pelorin-desktop: %s\n", error.description().c_str());
        return 1;
    }

    automation::Ref<powerpoint::Application>& program = started.program;
    int result = 0;
    {
        qtview::PresentationWindow window(*program);
        // The memory application's own window, beside the slide; it follows the editing
        // window while one is shown.
        qtview::MemoryWindow memoryWindow(*memory, component::GetLanguage());
        ArrangeWindows(window, memoryWindow);
        window.show();
        memoryWindow.show();
        // The second keys take effect the next time the editing window opens.
        auto* keys = new QAction(QObject::tr("&Keys..."));
        QObject::connect(keys, &QAction::triggered, &window, [&window] { ShowKeyBindingsDialog(&window); });
        window.AddFileMenuAction(keys);
        if (!options.deck.isEmpty() && !window.OpenFile(QFileInfo(options.deck).absoluteFilePath())) result = 1;
        if (result == 0 && options.openGet) {
            // As the Open/Get button does, once the window is up and the event loop runs.
            QTimer::singleShot(0, [&program] {
                try {
                    std::vector<automation::Variant> none;
                    program->Run("Pelorin!modMain.PPWinOpenGet", none);
                } catch (const automation::Error& error) {
                    QMessageBox::warning(nullptr, "Pelorin", QString::fromStdString(error.description()));
                }
            });
        }
        if (result == 0) result = QApplication::exec();
    }
    // The entry object's Quit takes the menu and toolbars away and ends the program.
    try {
        automation::CallMethod(*started.entry, "Quit");
    } catch (const automation::Error&) {
        // The program may have ended already (its window closed it): nothing is left to undo.
    }
    if (program->Running()) program->Quit();
    memory->Quit();
    platform::Install(nullptr);
    return result;
}
