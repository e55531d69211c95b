// pelorin stats: the deck's statistics added to its report file (PresentationStatistics of the
// entry object, with its default report name).
#include "HostSession.h"
#include "WholePresentationCommands.h"

namespace pelorin_tool {

int StatsCommand(const DeckArguments& arguments) {
    return RunInSession("pelorin stats", arguments.memoryFile, [&](HostSession& session) {
        session.Call("PresentationStatistics", {automation::Variant(arguments.deck), automation::Variant(""),
                                                automation::Variant(false), automation::Variant(false)});
    });
}

}  // namespace pelorin_tool
