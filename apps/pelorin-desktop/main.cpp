// pelorin-desktop: the presentation program's window with the translation memory and the
// add-in, for translating a deck in real windows. Arguments and start-up only.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "automation/Activation.h"
#include "automation/Error.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneErrors.h"
#include "corvane/CorvaneServer.h"
#include "corvane/MemoryStores.h"
#include "host/PelorinPServer.h"
#include "platform/Platform.h"
#include "platform/qt/QtPlatform.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "qtview/FormView.h"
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
    bool createMemory = false;  // --create, --source or --target: a missing memory is made
};

// Reads the command line; exits with a message for --help, --version and bad usage.
Options ParseArguments(const QCoreApplication& app) {
    QCommandLineParser parser;
    parser.setApplicationDescription("Translate a presentation segment by segment against a translation memory.");
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("deck", "The presentation (.pptx) to open.", "[DECK.pptx]");
    const QCommandLineOption memory("memory", "The translation memory.", "FILE");
    const QCommandLineOption create("create", "Make the memory when FILE does not exist (so do --source and --target).");
    const QCommandLineOption source("source", "Source language of a new memory (default en-US).", "LANG");
    const QCommandLineOption target("target", "Target language of a new memory (default de-DE).", "LANG");
    const QCommandLineOption openGet("open-get", "Start translating at once: Open/Get on the first untranslated segment.");
    parser.addOptions({memory, create, source, target, openGet});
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
    options.createMemory = parser.isSet(create) || parser.isSet(source) || parser.isSet(target);
    if (options.openGet && options.deck.isEmpty()) {
        std::fputs("pelorin-desktop: --open-get needs a presentation\n", stderr);
        std::exit(kUsageError);
    }
    return options;
}

// The memory application with the memory open; a memory file that does not exist yet is made
// only when the command line asks for it, so that a mistyped name is not a new, empty memory.
automation::Ref<corvane::CorvaneApplication> StartMemory(const Options& options) {
    corvane::RegisterLocalClasses();
    auto corvane = corvane::CorvaneApplication::Start();
    const std::string path = options.memory.toStdString();
    if (corvane::IsServerMemoryName(path) || std::filesystem::exists(path)) {
        corvane->OpenMemory(path);
    } else if (options.createMemory) {
        corvane->CreateMemory(path, options.source.toStdString(), options.target.toStdString());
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

    platform::Install(std::make_unique<platform::QtPlatform>());
    qtview::FollowFormsWithWindows();
    // The component is this program's own: its classes are found here, whatever the per-user
    // class store names (its entries are for outside clients), and nothing is written there.
    host::RegisterLocalClasses();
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
        window.show();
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
