// pelorin cleanup: the kept sources removed from the deck, which is saved (RemoveSourceSegments
// of the entry object).
#include "HostSession.h"
#include "WholePresentationCommands.h"

namespace pelorin_tool {

int CleanupCommand(const DeckArguments& arguments) {
    return RunInSession("pelorin cleanup", arguments.memoryFile, [&](HostSession& session) {
        session.Call("RemoveSourceSegments", {automation::Variant(arguments.deck), automation::Variant(false)});
    });
}

}  // namespace pelorin_tool
