// pelorin-desktop: the presentation program's window with the translation memory and the
// add-in, for translating a deck in real windows. Arguments and start-up only.
#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "DesktopSession.h"
#include "automation/Error.h"
#include "platform/Platform.h"
#include "qtview/FormView.h"
#include "qtview/help/HelpBook.h"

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
    int result = 0;
    try {
        desktop::DesktopSession session({options.memory, options.source, options.target});
        if (!options.deck.isEmpty() && !session.OpenDeck(options.deck)) result = 1;
        // As the Open/Get button does, once the window is up and the event loop runs.
        if (result == 0 && options.openGet) QTimer::singleShot(0, [&session] { session.OpenGet(); });
        if (result == 0) result = QApplication::exec();
    } catch (const automation::Error& error) {
        std::fprintf(stderr, "pelorin-desktop: %s\n", error.description().c_str());
        result = 1;
    }
    platform::Install(nullptr);
    return result;
}
