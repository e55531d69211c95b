// pelorin extract: the deck's text as an XLIFF file beside it (ExtractText of the entry object).
#include "WholePresentationCommands.h"

namespace pelorin_tool {
namespace {

int Extract(const cli::Arguments& arguments) {
    return RunDeckCommand("extract", arguments, [](HostSession& session, const DeckArguments& deck) {
        // With messages: the add-in says where the file went.
        session.Call("ExtractText", {automation::Variant(deck.deck), automation::Variant(false)});
    });
}

const cli::Registration kExtract({"extract", "FILE.pptx", "the text as XLIFF 1.2 beside the deck", 1, 1,
                                  {MemoryOption()}, Extract,
                                  "The file is FILE.xlf: one unit a segment in the translation sequence,\n"
                                  "with the translations kept so far as targets.\n"});

}  // namespace
}  // namespace pelorin_tool
