// pelorin translate: the headless main job — Translate to Fuzzy through a deck into a copy,
// then where it stopped and where the copy went.
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "TranslateToFuzzy.h"
#include "automation/Error.h"
#include "cli/CommandLine.h"

namespace pelorin_tool {
namespace {

// Runs the translate command: fills a TranslateJob from the arguments, hands it to
// TranslateToFuzzy and words the outcome for the shell. Languages not given keep the job's own
// defaults, and a copy not given is named beside the deck, so "talks/deck.pptx" goes to
// "talks/deck.translated.pptx". Failures of the job become a message on stderr and a failed exit
// code.
std::string DefaultCopyOf(const std::string& deck) {
    std::filesystem::path path(deck);
    return (path.parent_path() / (path.stem().string() + ".translated" + path.extension().string())).string();
}

int Translate(const cli::Arguments& arguments) {
    TranslateJob job;
    job.deck = arguments.operands[0];
    job.memory = arguments.Text("--memory");
    job.sourceLanguage = arguments.Text("--source", job.sourceLanguage);
    job.targetLanguage = arguments.Text("--target", job.targetLanguage);
    job.copy = arguments.Text("--out", DefaultCopyOf(job.deck));
    // Checked before the job starts, since the job ends by saving to the copy's path. Making both
    // absolute lets a relative and a full name of the deck compare equal. The throw stands outside
    // the try, so it goes to the caller and not to the handlers below.
    if (std::filesystem::absolute(job.copy) == std::filesystem::absolute(job.deck)) {
        throw cli::UsageError("the copy must not be the deck itself (--out)");
    }
    try {
        const TranslateOutcome outcome = TranslateToFuzzy(job);
        // This case has to be asked first: without an opened window reachedEnd is false too, and
        // the last branch would report a stop with no place or text.
        if (!outcome.opened) {
            std::printf("nothing to translate: every segment of %s is translated already\n", job.deck.c_str());
        } else if (outcome.reachedEnd) {
            std::printf("every segment had an exact match: all are translated\n");
        } else {
            std::printf("stopped at %s: \"%s\" (best match %s)\n", outcome.stoppedPlace.c_str(),
                        outcome.stoppedSource.c_str(), outcome.stoppedValue.empty() ? "none" : outcome.stoppedValue.c_str());
        }
        std::printf("wrote %s\n", job.copy.c_str());
        // Buffered output may fail only when it is flushed, so the exit code waits for that; it
        // can be a failure although the copy has been written.
        return std::fflush(stdout) == 0 ? cli::kOk : cli::kFailed;
    } catch (const automation::Error& error) {
        std::fprintf(stderr, "pelorin translate: %s\n", error.description().c_str());
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "pelorin translate: %s\n", error.what());
    }
    return cli::kFailed;
}

const cli::Registration kTranslate(
    {"translate", "DECK.pptx", "Translate to Fuzzy through a deck into a copy", 1, 1,
     {{"--memory", cli::Value::Text, "FILE", "the translation memory (created when missing)", 1, INT32_MAX, true},
      cli::TextOption("--out", "COPY.pptx", "where the translated copy goes (default DECK.translated.pptx)"),
      cli::LanguageOption("--source", "source language of a new memory (default en-US)", false),
      cli::LanguageOption("--target", "target language of a new memory (default de-DE)", false)},
     Translate,
     "Every segment whose best match is exact is stored and written into the copy, from the first\n"
     "untranslated one on, until the first segment whose best match is not exact; that one stays\n"
     "as it was. The deck itself is not changed.\n"});

}  // namespace
}  // namespace pelorin_tool
