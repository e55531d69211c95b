// pelorin extract: the deck's text as an XLIFF file (1.2 or 2.1), every segment with its inline
// codes, kept translations as targets, and with a memory its matches pre-filled (with --mt the
// machine translation where the memory has none).
#include <cstdio>
#include <filesystem>

#include "AddInRules.h"
#include "Coverage.h"
#include "MachineTranslationFill.h"
#include "WholePresentationCommands.h"
#include "addin/MemoryLanguage.h"
#include "addin/PresentationSegments.h"
#include "addin/WorkTexts.h"
#include "addin/XliffExtract.h"
#include "automation/Activation.h"
#include "automation/Error.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/CorvaneTypeLib.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"

namespace pelorin_tool {
namespace {

// Alternatives offered for a segment when a memory is open.
constexpr std::size_t kMatchesPerUnit = 3;

// "2" is taken as short for 2.1. Any other value is a usage error, thrown before the deck is
// opened.
addin::XliffVersion VersionOf(const cli::Arguments& arguments) {
    const std::string version = arguments.Text("--xliff", "1.2");
    if (version == "1.2") return addin::XliffVersion::V1_2;
    if (version == "2.1" || version == "2") return addin::XliffVersion::V2_1;
    throw cli::UsageError("--xliff is 1.2 or 2.1, not " + version);
}

// Language tags as BCP 47 writes them: "en_US" is "en-US".
std::string LanguageTag(std::string tag) {
    // Only the separator changes; the case of the letters and the order of the parts stay as they
    // came.
    for (char& c : tag) {
        if (c == '_') c = '-';
    }
    return tag;
}

// The translation-memory application this session started with the memory.
corvane::CorvaneApplication& RunningMemoryApplication() {
    automation::Ref<automation::Object> running = automation::GetObject(corvane::typelib::kApplicationClass);
    // The cast gives null both for an empty reference and for an object of another class, so the
    // two end in the same error. The returned reference owns nothing: running lets go on return,
    // and the application has to be kept alive elsewhere while it is used.
    auto* application = dynamic_cast<corvane::CorvaneApplication*>(running.get());
    if (!application) throw automation::Error(automation::error::CannotCreateObject, "pelorin extract", "no translation-memory application for --mt");
    return *application;
}

// The options are checked first, so a wrong command line fails before a session exists. Inside the
// session the deck becomes segments, the segments become units with matches and suggestions
// attached, and the units are written as XLIFF. The summary is printed last, after the file is
// written and the deck closed.
int Extract(const cli::Arguments& arguments) {
    const addin::XliffVersion version = VersionOf(arguments);
    const bool machineTranslation = arguments.Has("--mt");
    if (machineTranslation && arguments.Text("--memory").empty())
        throw cli::UsageError("--mt needs the memory whose matches come first (--memory FILE)");
    const addin::HiddenSlides hidden = arguments.Has("--skip-hidden") ? addin::HiddenSlides::LeftOut : addin::HiddenSlides::Last;
    return RunDeckCommand("extract", arguments, [&](HostSession& session, const DeckArguments& deck) {
        // The work below needs the program's own Presentation model, not the type-library wrapper
        // that analyse uses. The cast is to a reference, so an object of another class throws
        // std::bad_cast.
        auto& program = dynamic_cast<powerpoint::Application&>(*session.PowerPoint());
        powerpoint::Presentation& presentation = program.GetPresentations().Open(deck.deck, true, false, false);
        const std::vector<addin::PresentationSegment> segments = addin::CollectSegments(presentation, AddInRules(), hidden);
        std::string memoryName;
        // memoryName is handed over empty to be filled in, so this call has to come before
        // ExtractUnits, which takes the name.
        const addin::MatchLookup lookup = addin::OpenMemoryLookup(kMatchesPerUnit, memoryName);
        MtFillOutcome suggested;
        // RunningMemoryApplication throws when there is no such application, so it is called only
        // with --mt. Otherwise an empty lookup is passed on.
        const addin::SuggestionLookup suggest =
            machineTranslation ? MachineTranslationSuggestions(RunningMemoryApplication(), suggested) : addin::SuggestionLookup();
        const std::vector<addin::XliffUnit> units = addin::ExtractUnits(presentation, segments, lookup, memoryName, suggest);
        // The messages are read only now because suggested is shared with the lookup, which
        // ExtractUnits has just been given to work with.
        for (const std::string& message : suggested.messages) std::fprintf(stderr, "pelorin extract: %s\n", message.c_str());
        const addin::XliffFileInfo file{presentation.Name(), LanguageTag(presentation.DefaultLanguage()),
                                        LanguageTag(addin::MemoryTargetLanguage())};
        const std::string out = arguments.Text("--out", addin::BesidePresentation(deck.deck, ".xlf"));
        addin::WriteWholeFile(out, addin::WriteXliff(file, units, version));
        // Counted before Close, while the presentation can still be read; only the number is
        // needed afterwards.
        const std::size_t leftOut = LeftOutTexts(presentation).size();
        presentation.Close();
        std::printf("%s\n", addin::WorkMessage(addin::WorkText::Extracted, std::to_string(units.size()),
                                               std::filesystem::absolute(out).lexically_normal().string())
                                .c_str());
        // The sizes are unsigned, so this relies on ExtractUnits returning no more units than
        // there are segments. With 12 segments and 10 units it reports 2; with equal sizes it
        // prints nothing.
        if (const std::size_t wordless = segments.size() - units.size(); wordless > 0) {
            std::printf("%s without words (a slide number, a date) left out\n",
                        cli::Counted(wordless, "segment", "segments").c_str());
        }
        // Printed even when nothing was filled, unlike the lines around it, so a run with --mt
        // always shows its result and provider.
        if (machineTranslation) {
            std::printf("%s with machine translation (%s) to be reviewed", cli::Counted(suggested.filled, "segment", "segments").c_str(),
                        suggested.provider.c_str());
            if (suggested.withoutCodes > 0) std::printf(" (%d without their formatting)", suggested.withoutCodes);
            std::printf("\n");
        }
        // This counts entries of the coverage list, not paragraphs: a layout with 3 paragraphs
        // outside the sequence adds one.
        if (leftOut > 0) {
            std::printf("%s of the deck not offered; pelorin text --coverage lists what and why\n",
                        cli::Counted(leftOut, "text", "texts").c_str());
        }
    });
}

// The two 1s demand exactly one operand, the deck.
const cli::Registration kExtract(
    {"extract", "DECK.pptx", "the text as XLIFF, with inline codes, for any translation tool", 1, 1,
     {cli::TextOption("--xliff", "VERSION", "1.2 (the default) or 2.1"),
      cli::TextOption("--memory", "FILE", "pre-fill targets from this memory and offer its best matches"),
      cli::Flag("--skip-hidden", "leave hidden slides out"),
      cli::Flag("--mt", "with --memory: machine translation for the segments the memory has no match for"),
      cli::TextOption("--out", "FILE.xlf", "where the file goes (default DECK.xlf beside the deck)")},
     Extract,
     "One unit a segment in the translation sequence, its id naming its place (page, shape,\n"
     "paragraph, segment) and a note saying where it is. Formatting inside a segment travels as\n"
     "paired codes, line breaks and fields as placeholders. Translations kept in the deck are\n"
     "finished targets; with --memory, an exact match is a translated target and a fuzzy match\n"
     "one that needs review, with its value, and the best matches are alternatives. With --mt, a\n"
     "segment without a match gets the machine translation as a target to be reviewed (1.2 state\n"
     "needs-review-translation, qualifier mt-suggestion; 2.1 state initial, subState\n"
     "pelorin:mt-suggestion), its formatting in place; so does a kept machine translation that\n"
     "was never confirmed. The deck itself is not changed.\n"
     "`pelorin merge` puts the translated file back into the deck.\n"});

}  // namespace
}  // namespace pelorin_tool
