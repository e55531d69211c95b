// pelorin extract: the deck's text as an XLIFF file beside it (ExtractText of the entry object).
#include "HostSession.h"
#include "WholePresentationCommands.h"

namespace pelorin_tool {

int ExtractCommand(const DeckArguments& arguments) {
    return RunInSession("pelorin extract", arguments.memoryFile, [&](HostSession& session) {
        // With messages: the add-in says where the file went.
        session.Call("ExtractText", {automation::Variant(arguments.deck), automation::Variant(false)});
    });
}

}  // namespace pelorin_tool
