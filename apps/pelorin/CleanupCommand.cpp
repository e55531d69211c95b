// pelorin cleanup: the kept sources removed from the deck, which is saved (RemoveSourceSegments
// of the entry object).
#include "WholePresentationCommands.h"

namespace pelorin_tool {
namespace {

int Cleanup(const cli::Arguments& arguments) {
    return RunDeckCommand("cleanup", arguments, [](HostSession& session, const DeckArguments& deck) {
        session.Call("RemoveSourceSegments", {automation::Variant(deck.deck), automation::Variant(false)});
    });
}

const cli::Registration kCleanup({"cleanup", "FILE.pptx", "remove the kept sources and save the deck", 1, 1,
                                  {MemoryOption()}, Cleanup, ""});

}  // namespace
}  // namespace pelorin_tool
