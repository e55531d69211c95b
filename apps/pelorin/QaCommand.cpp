// pelorin qa: the quality checks of a translated deck, as a report and an exit code that can
// gate a delivery (0 clean, 1 findings).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AddInRules.h"
#include "QualityCheckRun.h"
#include "TextMeasuring.h"
#include "WholePresentationCommands.h"
#include "addin/MemoryLanguage.h"
#include "addin/WorkTexts.h"
#include "automation/Error.h"
#include "powerpoint/Application.h"

namespace pelorin_tool {
namespace {

// An ignore file is a list of ids, a few kilobytes; anything far larger is no such list.
constexpr std::uintmax_t kLargestIgnoreFile = 4u << 20;  // bytes

// Puts the ids of --ignore first and those of --ignore-file after them; an id named in both is
// kept twice. Every failure leaves as an exception, which Qa turns into a message and a failed
// exit before the deck is opened.
std::vector<std::string> IgnoredIds(const cli::Arguments& arguments) {
    std::vector<std::string> ids;
    std::string list = arguments.Text("--ignore");
    // ParseIgnoreList also reads the ignore file, which has one id a line, so commas become line
    // ends: "a,b" is parsed as the two lines a and b.
    for (char& c : list) {
        if (c == ',') c = '\n';
    }
    if (!list.empty()) ids = addin::ParseIgnoreList(list);
    if (arguments.Has("--ignore-file")) {
        const std::string file = arguments.Text("--ignore-file");
        // The error_code overload does not throw for a missing file, so the message can give both
        // the file and the system's reason.
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        if (error) throw std::runtime_error("cannot read " + file + ": " + error.message());
        // The size is tested before the contents are read into memory; exactly 4 MiB (4194304
        // bytes) still passes.
        if (size > kLargestIgnoreFile) throw std::runtime_error(file + " is too large to be a list of finding ids");
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        try {
            for (std::string& id : addin::ParseIgnoreList(text.str())) ids.push_back(std::move(id));
        } catch (const std::invalid_argument& e) {
            // Rethrown with the file's name in front, so a bad id here can be told from one in
            // --ignore, whose exception passes through unchanged.
            throw std::runtime_error(file + ": " + e.what());
        }
    }
    return ids;
}

// Fills in what the options alone decide; the ignore ids, the message language and the fallback
// language are added by Qa. An unknown check or format throws cli::UsageError, which Qa does not
// catch because it calls this outside its try blocks.
QaRequest RequestOf(const cli::Arguments& arguments) {
    QaRequest request;
    std::string unknown;
    if (arguments.Has("--checks")) {
        const auto checks = corvane::checks::CheckSet::Parse(arguments.Text("--checks"), unknown);
        if (!checks) throw cli::UsageError("there is no check " + unknown);
        request.options.checks = *checks;
    }
    request.options.sourceLanguage = arguments.Text("--source-language");
    request.options.targetLanguage = arguments.Text("--target-language");
    request.format = ReportFormatNamed(arguments.Text("--format", "text"));
    // Asking for the measurer starts Qt where it is built in, so that is done only when overflow
    // is among the checks. Without Qt it stays null, and the note below appears only when --checks
    // was given.
    if (request.options.checks.Has(corvane::checks::Check::Overflow)) {
        request.options.measurer = CommandLineMeasurer();
        // Asked for by name, the check must not pass in silence.
        if (!request.options.measurer && arguments.Has("--checks")) {
            std::fprintf(stderr, "pelorin qa: this build has no text engine (Qt): boxes are not measured\n");
        }
    }
    return request;
}

int Write(const std::string& report, const std::string& out) {
    if (out.empty()) {
        std::fputs(report.c_str(), stdout);
        // fputs may only fill the buffer; the flush shows whether the text got out, so a full disk
        // behind a redirect gives a failed exit.
        return std::fflush(stdout) == 0 ? cli::kOk : cli::kFailed;
    }
    addin::WriteWholeFile(out, report);
    return cli::kOk;
}

// Checks the deck inside a memory session when --memory is given and with a plain Application
// otherwise. Both ways go through the run lambda, which leaves its result in status.
int Qa(const cli::Arguments& arguments) {
    QaRequest request = RequestOf(arguments);
    const std::string out = arguments.Text("--out");
    // Failed until run has written the report and counted no open findings, so a run that ends
    // early counts as a failure.
    int status = cli::kFailed;
    // The captures are by reference: the ignore ids and the fallback language are set further
    // down, but before run is called, and so reach CheckDeck.
    auto run = [&](powerpoint::Application& program, const std::string& deck, const addin::QaMemory& memory) {
        request.options.messageLanguage = addin::StoredMessageLanguage();
        const QaOutcome outcome = CheckDeck(program, deck, request, memory);
        if (Write(outcome.report, out) != cli::kOk) return;
        status = addin::OpenFindings(outcome.findings) == 0 ? cli::kOk : cli::kFailed;
    };
    try {
        // Read before either way opens the deck, so a list that cannot be read leaves the deck
        // unchanged.
        request.ignore = IgnoredIds(arguments);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelorin qa: %s\n", e.what());
        return cli::kFailed;
    }
    if (arguments.Has("--memory")) {
        // The memory is reached as the add-in reaches it: through the translation-memory
        // application the session starts with it open.
        const int session = RunDeckCommand("qa", arguments, [&](HostSession& host, const DeckArguments& deck) {
            request.options.fallbackTargetLanguage = addin::MemoryTargetLanguage();
            // A cast to a reference throws std::bad_cast instead of giving null if the session's
            // program is of another type.
            run(dynamic_cast<powerpoint::Application&>(*host.PowerPoint()), deck.deck, addin::OpenMemoryChecks());
        });
        // A failed session outranks the findings. The lambda returns nothing, so status is how the
        // result of the checks gets out of the session.
        return session == cli::kOk ? status : session;
    }
    const std::string deck = arguments.operands[0];
    if (!std::filesystem::is_regular_file(deck)) {
        std::fprintf(stderr, "pelorin qa: there is no file %s\n", deck.c_str());
        return cli::kFailed;
    }
    auto app = powerpoint::Application::Start();
    try {
        // The path is made absolute and its dots are resolved: from /work, ../decks/Intro.pptx is
        // opened as /decks/Intro.pptx. The empty braces pass a memory with nothing set.
        run(*app, std::filesystem::absolute(deck).lexically_normal().string(), {});
    } catch (const automation::Error& e) {
        std::fprintf(stderr, "pelorin qa: %s\n", e.description().c_str());
        status = cli::kFailed;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelorin qa: %s\n", e.what());
        status = cli::kFailed;
    }
    // Both handlers fall through to here, so the application is also quit after a failed check.
    app->Quit();
    return status;
}

const cli::Registration kQa(
    {"qa", "DECK.pptx", "check a translated deck before hand-in; exit 1 when something is found", 1, 1,
     {MemoryOption(),
      cli::TextOption("--format", "FORMAT", "text (the default), json, or html (one page, the slides drawn)"),
      cli::TextOption("--out", "FILE", "write the report here instead of to standard output"),
      cli::TextOption("--checks", "LIST", "only these checks, comma-separated: untranslated, numbers, codes, "
                                          "placeables, terms, consistency, punctuation, overflow"),
      cli::TextOption("--ignore", "IDS", "ignore these findings from now on (comma-separated ids); kept in the deck, "
                                         "which is saved"),
      cli::TextOption("--ignore-file", "FILE", "the same, one id a line"),
      cli::TextOption("--source-language", "TAG", "read the sources' numbers as this language writes them"),
      cli::TextOption("--target-language", "TAG", "read the targets' numbers as this language writes them")},
     Qa,
     "Every segment of the translation sequence is checked against the source the add-in keeps:\n"
     "untranslated text, numbers (read with each language's decimal and thousands marks),\n"
     "formatting, line breaks and fields, URLs, e-mail addresses and placeholders, the memory's\n"
     "glossary terms (with --memory), the same source translated two ways (in the deck and\n"
     "against the memory's exact matches), spaces and punctuation, and text boxes whose text no\n"
     "longer fits (laid out in the runs' fonts as the slide view does). Each finding has an id;\n"
     "an ignored id stays ignored on the next run. Numbers are read in the languages the runs are\n"
     "marked with unless --source-language or --target-language says otherwise.\n"
     "Exit 0 when nothing is found, 1 with findings or when the deck cannot be checked (the\n"
     "message on standard error says which).\n"});

}  // namespace
}  // namespace pelorin_tool
