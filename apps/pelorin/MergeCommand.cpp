// pelorin merge: a translated XLIFF file back into the deck it was extracted from, as a copy.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "AddInRules.h"
#include "addin/XliffMerge.h"
#include "addin/XliffReader.h"
#include "automation/Error.h"
#include "cli/CommandLine.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"

namespace pelorin_tool {
namespace {

// How large a translated file may be: an XLIFF file is many times its deck (markup, notes,
// alternatives, a compressed deck against plain XML), but not beyond this.
constexpr std::uintmax_t kSizePerDeckByte = 64;
// 16u << 20 is 16,777,216. At 64 bytes for each deck byte, this floor decides for decks smaller
// than 262,144 bytes.
constexpr std::uintmax_t kSmallestLimit = 16u << 20;  // bytes

// Puts the language before the last extension and stays in the deck's directory: talks/a.pptx with
// "de" gives talks/a.de.pptx, and with no language talks/a.translated.pptx. Earlier dots belong to
// the stem, so a.b.pptx gives a.b.de.pptx.
std::string DefaultCopyOf(const std::string& deck, const std::string& language) {
    const std::filesystem::path path(deck);
    const std::string infix = language.empty() ? "translated" : language;
    return (path.parent_path() / (path.stem().string() + "." + infix + path.extension().string())).string();
}

std::string ReadXliffFile(const std::string& path, std::uintmax_t limit) {
    // With an error_code, file_size reports a failure here instead of throwing, so the message can
    // be worded like the others.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) throw std::runtime_error("cannot read " + path + ": " + error.message());
    // The reader names the size when it refuses it; a file far beyond is not read at all.
    if (size > limit) throw addin::XliffError(path + " is " + std::to_string(size) + " bytes, far more than the deck's text needs");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in && !in.eof()) throw std::runtime_error("cannot read " + path);
    return text.str();
}

void PrintRefused(const std::vector<std::string>& refused) {
    for (const std::string& line : refused) std::fprintf(stderr, "  %s\n", line.c_str());
}

int Merge(const cli::Arguments& arguments) {
    const std::string& deck = arguments.operands[0];
    const std::string& xliffFile = arguments.operands[1];
    const bool partial = arguments.Has("--partial");
    for (const std::string& file : {deck, xliffFile}) {
        if (!std::filesystem::is_regular_file(file)) {
            std::fprintf(stderr, "pelorin merge: there is no file %s\n", file.c_str());
            return cli::kFailed;
        }
    }
    addin::XliffDocument document;
    try {
        // A deck of 1,000,000 bytes allows 64,000,000; one of 100,000 would allow 6,400,000 and
        // gets the floor of 16,777,216 instead. The same limit goes to the file check and to the
        // reader.
        const std::uintmax_t limit = std::max(kSmallestLimit, std::filesystem::file_size(deck) * kSizePerDeckByte);
        document = addin::ReadXliff(ReadXliffFile(xliffFile, limit), limit);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelorin merge: %s: %s\n", xliffFile.c_str(), e.what());
        return cli::kFailed;
    }
    // Has to wait until the document is read, because the default name contains its target
    // language. A name given with --out is taken instead.
    const std::string out = arguments.Text("--out", DefaultCopyOf(deck, document.targetLanguage));
    // Both names are made absolute and normalized first, so a.pptx and ./a.pptx count as the same
    // file. The comparison comes before the program is started, so the usage error can leave this
    // function with nothing to quit.
    if (std::filesystem::absolute(out).lexically_normal() == std::filesystem::absolute(deck).lexically_normal()) {
        throw cli::UsageError("the merged copy must not be the deck itself (--out)");
    }
    auto app = powerpoint::Application::Start();
    // Stays at failed until the last statement of the try block, so the handlers below only need
    // to print.
    int status = cli::kFailed;
    try {
        // Read-only: the deck itself is never written; the copy is written whole or not at all.
        powerpoint::Presentation& presentation = app->GetPresentations().Open(deck, true, false, false);
        // The merge comes wholly before SaveAs. When it throws MergeRefused, SaveAs is not reached
        // and no copy is made.
        const addin::MergeOutcome outcome = addin::MergeXliff(presentation, AddInRules(), document, partial);
        presentation.SaveAs(out);
        std::printf("%s merged into %s", cli::Counted(static_cast<std::size_t>(outcome.merged), "target", "targets").c_str(),
                    out.c_str());
        if (outcome.withoutTarget > 0) {
            std::printf("; %s", cli::Counted(static_cast<std::size_t>(outcome.withoutTarget),
                                             "unit without a target was left as it was",
                                             "units without a target were left as they were")
                                    .c_str());
        }
        std::printf("\n");
        // Reached only after the copy is saved. Units left out are listed on standard error, but
        // the command still counts as done.
        if (!outcome.refused.empty()) {
            std::fprintf(stderr, "pelorin merge: %s left out:\n",
                         cli::Counted(outcome.refused.size(), "unit was", "units were").c_str());
            PrintRefused(outcome.refused);
        }
        // The copy exists by this point; a summary that cannot be written to standard output still
        // makes the exit code report failure.
        status = std::fflush(stdout) == 0 ? cli::kOk : cli::kFailed;
    } catch (const addin::MergeRefused& refused) {
        std::fprintf(stderr, "pelorin merge: nothing was written; %s refused (the deck changed after the extract, "
                     "or the file is not from this deck; --partial merges the rest):\n",
                     cli::Counted(refused.Refused().size(), "unit was", "units were").c_str());
        PrintRefused(refused.Refused());
    } catch (const automation::Error& e) {
        // Handlers are tried in order, so the specific types stand before std::exception. This one
        // prints description() rather than what().
        std::fprintf(stderr, "pelorin merge: %s\n", e.description().c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "pelorin merge: %s\n", e.what());
    }
    // Each handler above falls through to here, so the program is ended after a failed merge as
    // well as after a good one.
    app->Quit();
    return status;
}

// Nothing else here calls Merge: it is handed over as a function when this object is constructed
// at program start. The pair 2, 2 matches the two operands that Merge reads by index without
// checking.
const cli::Registration kMerge(
    {"merge", "DECK.pptx TRANSLATED.xlf", "put a translated XLIFF file back into a copy of the deck", 2, 2,
     {cli::TextOption("--out", "OUT.pptx", "where the copy goes (default DECK.<target language>.pptx)"),
      cli::Flag("--partial", "merge the units that still match the deck and list the others")},
     Merge,
     "Every target goes into its segment's place with its runs rebuilt from the inline codes; the\n"
     "sources are kept in the copy as the add-in keeps them, so Clean Up, Restore and the segment\n"
     "commands work on it. Units without a target keep their source. A unit whose segment or\n"
     "source is not in the deck any more, a unit named twice and a target with a code that its\n"
     "source never had are refused by id, and nothing is written unless --partial is given.\n"
     "The deck itself is never changed.\n"});

}  // namespace
}  // namespace pelorin_tool
