// pelorin extract: the deck's text as an XLIFF file (1.2 or 2.1), every segment with its inline
// codes, kept translations as targets, and with a memory its matches pre-filled.
#include <cstdio>
#include <filesystem>

#include "AddInRules.h"
#include "Coverage.h"
#include "WholePresentationCommands.h"
#include "addin/PresentationSegments.h"
#include "addin/WorkTexts.h"
#include "addin/XliffExtract.h"
#include "automation/Activation.h"
#include "corvane/CorvaneTypeLib.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"

namespace pelorin_tool {
namespace {

// Alternatives offered for a segment when a memory is open.
constexpr std::size_t kMatchesPerUnit = 3;

addin::XliffVersion VersionOf(const cli::Arguments& arguments) {
    const std::string version = arguments.Text("--xliff", "1.2");
    if (version == "1.2") return addin::XliffVersion::V1_2;
    if (version == "2.1" || version == "2") return addin::XliffVersion::V2_1;
    throw cli::UsageError("--xliff is 1.2 or 2.1, not " + version);
}

// Language tags as BCP 47 writes them: "en_US" is "en-US".
std::string LanguageTag(std::string tag) {
    for (char& c : tag) {
        if (c == '_') c = '-';
    }
    return tag;
}

// The target language of the memory open in the translation-memory application, if any.
std::string MemoryTargetLanguage() {
    try {
        const corvane::typelib::CorvaneApplication application(automation::GetObject(corvane::typelib::kApplicationClass));
        const corvane::typelib::CorvaneMemory memory = application.TranslationMemory();
        return memory ? automation::GetProperty(*memory.object(), "TargetLanguage").ToString() : std::string();
    } catch (const automation::Error&) {
        return {};
    }
}

int Extract(const cli::Arguments& arguments) {
    const addin::XliffVersion version = VersionOf(arguments);
    const addin::HiddenSlides hidden = arguments.Has("--skip-hidden") ? addin::HiddenSlides::LeftOut : addin::HiddenSlides::Last;
    return RunDeckCommand("extract", arguments, [&](HostSession& session, const DeckArguments& deck) {
        auto& program = dynamic_cast<powerpoint::Application&>(*session.PowerPoint());
        powerpoint::Presentation& presentation = program.GetPresentations().Open(deck.deck, true, false, false);
        const std::vector<addin::PresentationSegment> segments = addin::CollectSegments(presentation, AddInRules(), hidden);
        std::string memoryName;
        const addin::MatchLookup lookup = addin::OpenMemoryLookup(kMatchesPerUnit, memoryName);
        const std::vector<addin::XliffUnit> units = addin::ExtractUnits(presentation, segments, lookup, memoryName);
        const addin::XliffFileInfo file{presentation.Name(), LanguageTag(presentation.DefaultLanguage()),
                                        LanguageTag(MemoryTargetLanguage())};
        const std::string out = arguments.Text("--out", addin::BesidePresentation(deck.deck, ".xlf"));
        addin::WriteWholeFile(out, addin::WriteXliff(file, units, version));
        const std::size_t leftOut = LeftOutTexts(presentation).size();
        presentation.Close();
        std::printf("%s\n", addin::WorkMessage(addin::WorkText::Extracted, std::to_string(units.size()),
                                               std::filesystem::absolute(out).lexically_normal().string())
                                .c_str());
        if (const std::size_t wordless = segments.size() - units.size(); wordless > 0) {
            std::printf("%s without words (a slide number, a date) left out\n",
                        cli::Counted(wordless, "segment", "segments").c_str());
        }
        if (leftOut > 0) {
            std::printf("%s of the deck not offered; pelorin text --coverage lists what and why\n",
                        cli::Counted(leftOut, "text", "texts").c_str());
        }
    });
}

const cli::Registration kExtract(
    {"extract", "DECK.pptx", "the text as XLIFF, with inline codes, for any translation tool", 1, 1,
     {cli::TextOption("--xliff", "VERSION", "1.2 (the default) or 2.1"),
      cli::TextOption("--memory", "FILE", "pre-fill targets from this memory and offer its best matches"),
      cli::Flag("--skip-hidden", "leave hidden slides out"),
      cli::TextOption("--out", "FILE.xlf", "where the file goes (default DECK.xlf beside the deck)")},
     Extract,
     "One unit a segment in the translation sequence, its id naming its place (page, shape,\n"
     "paragraph, segment) and a note saying where it is. Formatting inside a segment travels as\n"
     "paired codes, line breaks and fields as placeholders. Translations kept in the deck are\n"
     "finished targets; with --memory, an exact match is a translated target and a fuzzy match\n"
     "one that needs review, with its value, and the best matches are alternatives.\n"
     "`pelorin merge` puts the translated file back into the deck.\n"});

}  // namespace
}  // namespace pelorin_tool
