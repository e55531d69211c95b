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

// Puts the copy beside the deck and keeps the extension: /decks/Intro.pptx gives
// /decks/Intro.translated.pptx. Only the last extension is split off, so a.b.pptx gives
// a.b.translated.pptx, and a bare file name stays relative.
std::string DefaultCopyOf(const std::string& deck) {
    std::filesystem::path path(deck);
    return (path.parent_path() / (path.stem().string() + ".translated" + path.extension().string())).string();
}

// Turns the arguments into a TranslateJob, lets TranslateToFuzzy do the work and save the copy,
// and then reports the outcome. Results go to standard output, notices and problems to standard
// error.
int Translate(const cli::Arguments& arguments) {
    TranslateJob job;
    job.deck = arguments.operands[0];
    job.memory = arguments.Text("--memory");
    // A mistyped name must not quietly become a new, empty memory.
    job.createMemory = arguments.Has("--create") || arguments.Has("--source") || arguments.Has("--target");
    // The job's own initial value is the fallback, so the default languages are kept in
    // TranslateJob alone.
    job.sourceLanguage = arguments.Text("--source", job.sourceLanguage);
    job.targetLanguage = arguments.Text("--target", job.targetLanguage);
    job.copy = arguments.Text("--out", DefaultCopyOf(job.deck));
    job.machineTranslation = arguments.Has("--mt");
    if (std::filesystem::absolute(job.copy) == std::filesystem::absolute(job.deck)) {
        throw cli::UsageError("the copy must not be the deck itself (--out)");
    }
    try {
        const TranslateOutcome outcome = TranslateToFuzzy(job);
        // Printed before the problems are looked at, so the notice appears whether or not the work
        // succeeded.
        if (!outcome.memoryNotice.empty()) std::fprintf(stderr, "pelorin translate: %s\n", outcome.memoryNotice.c_str());
        // TranslateToFuzzy saves the copy only when this list is empty, which is what makes the
        // message "no copy was written" true.
        if (!outcome.problems.empty()) {
            for (const std::string& problem : outcome.problems) std::fprintf(stderr, "pelorin translate: %s\n", problem.c_str());
            std::fprintf(stderr, "pelorin translate: no copy was written\n");
            return cli::kFailed;
        }
        if (outcome.memoryReadOnly)
            std::printf("the memory takes no writes: the exact matches go into the copy, nothing is stored in %s\n",
                        job.memory.c_str());
        // opened is set once the editing window comes up. The three cases are tested in this order
        // because reachedEnd is also false when no window opened, and the stopped texts are then
        // empty.
        if (!outcome.opened) {
            std::printf("nothing to translate: every segment of %s is translated already\n", job.deck.c_str());
        } else if (outcome.reachedEnd) {
            std::printf("every segment had an exact match: all are translated\n");
        } else {
            // The value is the caption read from the window; an empty one is printed as "none".
            std::printf("stopped at %s: \"%s\" (best match %s)\n", outcome.stoppedPlace.c_str(),
                        outcome.stoppedSource.c_str(), outcome.stoppedValue.empty() ? "none" : outcome.stoppedValue.c_str());
        }
        // These messages do not count as problems: the copy has been saved by now and the exit
        // status stays good.
        for (const std::string& message : outcome.mtMessages) std::fprintf(stderr, "pelorin translate: %s\n", message.c_str());
        // One line put together from up to three prints. With 3 segments filled, 1 of them without
        // codes, it reads "for 3 segments without a match, to be reviewed (1 without their
        // formatting)"; only a count of exactly 1 drops the plural s.
        if (job.machineTranslation) {
            std::printf("machine translation (%s) for %d segment%s without a match, to be reviewed", outcome.mtProvider.c_str(),
                        outcome.mtFilled, outcome.mtFilled == 1 ? "" : "s");
            if (outcome.mtWithoutCodes > 0) std::printf(" (%d without their formatting)", outcome.mtWithoutCodes);
            std::printf("\n");
        }
        std::printf("wrote %s\n", job.copy.c_str());
        // The copy exists by now, but a report that cannot be written to standard output still
        // gives a failed exit.
        return std::fflush(stdout) == 0 ? cli::kOk : cli::kFailed;
    } catch (const automation::Error& error) {
        // Both handlers only print and then fall through to the failed return below. File system
        // errors are caught by the second one, since std::filesystem::filesystem_error derives
        // from std::runtime_error.
        std::fprintf(stderr, "pelorin translate: %s\n", error.description().c_str());
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "pelorin translate: %s\n", error.what());
    }
    return cli::kFailed;
}

// The defaults named in these texts are set elsewhere, the copy's name in DefaultCopyOf and the
// languages in TranslateJob, so a change there has to be repeated here. Nothing in this file
// refers to the object by name: constructing it at start-up is its whole use.
const cli::Registration kTranslate(
    {"translate", "DECK.pptx", "Translate to Fuzzy through a deck into a copy", 1, 1,
     {{"--memory", cli::Value::Text, "FILE", "the translation memory", 1, INT32_MAX, true},
      cli::Flag("--create", "make the memory when FILE does not exist (so do --source and --target)"),
      cli::TextOption("--out", "COPY.pptx", "where the translated copy goes (default DECK.translated.pptx)"),
      cli::LanguageOption("--source", "source language of a new memory (default en-US)", false),
      cli::LanguageOption("--target", "target language of a new memory (default de-DE)", false),
      cli::Flag("--mt", "then give every segment without a match the machine translation, marked to be reviewed")},
     Translate,
     "Every segment whose best match is exact is written into the copy, from the first untranslated\n"
     "one on, until the first segment whose best match is not exact; that one stays as it was. The\n"
     "first is stored in the memory again; a read-only or write-protected memory serves as well,\n"
     "with nothing stored. The deck itself is not changed. Exit status 1, and no copy, when the\n"
     "work cannot be done. With --mt, every segment that has no match in the memory then gets the\n"
     "machine translation the settings name (Apertium by default), marked as not yet translated so\n"
     "that the segment commands stop on it; nothing of it is stored in the memory.\n"});

}  // namespace
}  // namespace pelorin_tool
