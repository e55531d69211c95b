// pelorin stats: the deck's statistics added to its report file (PresentationStatistics of the
// entry object, with its default report name).
#include "WholePresentationCommands.h"

namespace pelorin_tool {
namespace {

int Stats(const cli::Arguments& arguments) {
    return RunDeckCommand("stats", arguments, [](HostSession& session, const DeckArguments& deck) {
        session.Call("PresentationStatistics", {automation::Variant(deck.deck), automation::Variant(""),
                                                automation::Variant(false), automation::Variant(false)});
    });
}

const cli::Registration kStats({"stats", "FILE.pptx", "add the deck's statistics to its report file", 1, 1,
                                {MemoryOption()}, Stats,
                                "The report is the deck's name less its last four characters and _Report.txt.\n"});

}  // namespace
}  // namespace pelorin_tool
