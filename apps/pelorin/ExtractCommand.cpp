// pelorin extract: the deck's text as an XLIFF file beside it (ExtractText of the entry object).
#include "WholePresentationCommands.h"

#include <filesystem>

#include "MachineTranslationFill.h"
#include "addin/PelorinProject.h"
#include "component/ComponentDirectory.h"

namespace pelorin_tool {
namespace {

// With --mt: the segments without a match get machine translation in the file (not in the deck).
int ExtractWithMt(const cli::Arguments& arguments) {
    const std::string memory = arguments.Text("--memory");
    if (memory.empty()) throw cli::UsageError("--mt needs the memory whose matches come first (--memory FILE)");
    std::error_code ignored;
    for (const std::string& file : {arguments.operands[0], memory}) {
        if (!std::filesystem::is_regular_file(file, ignored)) {
            std::fprintf(stderr, "pelorin extract: there is no file %s\n", file.c_str());
            return cli::kFailed;
        }
    }
    const std::string addIn = (std::filesystem::path(component::ComponentDirectory()) / "Templates" / "Pelorin.ppa").string();
    return ExtractWithMachineTranslation(std::filesystem::absolute(arguments.operands[0]).lexically_normal().string(),
                                         memory, addin::Segmenter::FromFile(addin::SegmentationRulesPath(addIn)));
}

int Extract(const cli::Arguments& arguments) {
    if (arguments.Has("--mt")) return ExtractWithMt(arguments);
    return RunDeckCommand("extract", arguments, [](HostSession& session, const DeckArguments& deck) {
        // With messages: the add-in says where the file went.
        session.Call("ExtractText", {automation::Variant(deck.deck), automation::Variant(false)});
    });
}

const cli::Registration kExtract({"extract", "FILE.pptx", "the text as XLIFF 1.2 beside the deck", 1, 1,
                                  {MemoryOption(), cli::Flag("--mt", "machine translation for the segments without a match")},
                                  Extract,
                                  "The file is FILE.xlf: one unit a segment in the translation sequence,\n"
                                  "with the translations kept so far as targets. With --memory FILE --mt,\n"
                                  "every segment without a match in the memory has the machine translation\n"
                                  "as a target to be reviewed (state needs-review-translation, qualifier\n"
                                  "mt-suggestion); the deck itself is not changed.\n"});

}  // namespace
}  // namespace pelorin_tool
