// pelorin-desktop: the presentation program's window with the translation memory and the
// add-in, for translating a deck in real windows. Arguments and start-up only.
#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "DesktopSession.h"
#include "automation/Error.h"
#include "cli/CommandLine.h"
#include "cli/Manual.h"
#include "platform/FileSystem.h"
#include "platform/Platform.h"
#include "qtview/FormView.h"
#include "qtview/help/HelpBook.h"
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
    bool quitWhenShown = false;
    bool createMemory = false;  // --create, --source or --target: a missing memory is made
};

constexpr const char* kMemoryExtension = ".cvm";

// The memory the program opens when none is named: the translator's own.
std::string DefaultMemory() { return platform::DataHome() + "/pelorin/memory" + kMemoryExtension; }

const cli::Program kProgram{"pelorin-desktop", "Translate a presentation segment by segment against a translation memory.",
                            ""};

// The program's options, one table for the parser, the manual page and the shell completions.
cli::Command CommandLine() {
    return {"",
            "[DECK.pptx | MEMORY.cvm]",
            "The presentation (.pptx) to open, or the memory (.cvm) to open without one.",
            0,
            1,
            {cli::TextOption("--memory", "FILE",
                             "The translation memory (default: your own, $XDG_DATA_HOME/pelorin/memory.cvm, made "
                             "when missing)."),
             cli::Flag("--create", "Make the memory when FILE does not exist (so do --source and --target)."),
             cli::LanguageOption("--source", "Source language of a new memory (default en-US).", false),
             cli::LanguageOption("--target", "Target language of a new memory (default de-DE).", false),
             cli::Flag("--open-get", "Start translating at once: Open/Get on the first untranslated segment."),
             cli::Flag("--quit-when-shown",
                       "End as soon as the window is shown, with the presentation open (checks an installation).")},
            nullptr,
            "--version prints the version.\n"
            "Exit status: 0 done, 1 a presentation or memory that cannot be opened, 2 a wrong command line,\n"
            "3 no display.\n"};
}

QCommandLineOption QtOptionOf(const cli::Option& option) {
    const QString name = QString::fromStdString(option.name).mid(2);
    const QString help = QString::fromStdString(option.help);
    if (option.value == cli::Value::None) return QCommandLineOption(name, help);
    return QCommandLineOption(name, help, QString::fromStdString(option.valueName));
}

// Reads the command line; exits with a message for --help, --version and bad usage.
Options ParseArguments(const QCoreApplication& app) {
    const cli::Command table = CommandLine();
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromStdString(kProgram.summary));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument("deck", QString::fromStdString(table.summary), QString::fromStdString(table.operands));
    for (const cli::Option& option : table.options) parser.addOption(QtOptionOf(option));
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
    // The file manager opens a memory file as the only operand.
    const bool memoryOperand = !positional.isEmpty() && positional.first().endsWith(kMemoryExtension);
    if (memoryOperand && parser.isSet("memory")) {
        std::fputs("pelorin-desktop: give the memory once, as --memory FILE or as the operand\n", stderr);
        std::exit(kUsageError);
    }
    if (!positional.isEmpty() && !memoryOperand) options.deck = positional.first();
    if (parser.isSet("memory")) {
        options.memory = parser.value("memory");
    } else if (memoryOperand) {
        options.memory = positional.first();
    } else {
        // Started from the launcher: the translator's own memory, made the first time.
        options.memory = QString::fromStdString(DefaultMemory());
        options.createMemory = true;
    }
    if (parser.isSet("source")) options.source = parser.value("source");
    if (parser.isSet("target")) options.target = parser.value("target");
    options.openGet = parser.isSet("open-get");
    options.quitWhenShown = parser.isSet("quit-when-shown");
    options.createMemory = options.createMemory || parser.isSet("create") || parser.isSet("source") ||
                           parser.isSet("target");
    if (options.openGet && options.deck.isEmpty()) {
        std::fputs("pelorin-desktop: --open-get needs a presentation\n", stderr);
        std::exit(kUsageError);
    }
    return options;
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
    // The manual page and the completions come from the same table as the options.
    if (int status = 0; cli::WriteManualOrCompletion(kProgram, {CommandLine()}, argc, argv, status)) return status;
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
    int result = 0;
    try {
        desktop::DesktopSession session({options.memory, options.source, options.target, options.createMemory});
        if (!options.deck.isEmpty() && !session.OpenDeck(options.deck)) result = 1;
        // As the Open/Get button does, once the window is up and the event loop runs.
        if (result == 0 && options.openGet) QTimer::singleShot(0, [&session] { session.OpenGet(); });
        if (result == 0 && options.quitWhenShown) {
            QTimer::singleShot(0, &app, [&session] {
                std::printf("pelorin-desktop: shown: %s\n", qPrintable(session.window().windowTitle()));
                std::fflush(stdout);
                QApplication::quit();
            });
        }
        if (result == 0) result = QApplication::exec();
    } catch (const automation::Error& error) {
        std::fprintf(stderr, "pelorin-desktop: %s\n", error.description().c_str());
        result = 1;
    }
    platform::Install(nullptr);
    return result;
}
