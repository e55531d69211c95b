// pelorin analyse: the add-in's analysis of the deck against the open memory (the menu's
// "Presentation Statistics"), run through the presentation program on the deck opened for it.
#include "HostSession.h"
#include "WholePresentationCommands.h"
#include "powerpoint/PowerPointTypeLib.h"

namespace pelorin_tool {

int AnalyseCommand(const DeckArguments& arguments) {
    return RunInSession("pelorin analyse", arguments.memoryFile, [&](HostSession& session) {
        const powerpoint::typelib::Application program(session.PowerPoint());
        const powerpoint::typelib::Presentation deck = program.GetPresentations().Open(arguments.deck, true, false, true);
        program.Run("Pelorin!modMain.PPWinAnalyse");
        deck.SetSaved(true);
        deck.Close();
    });
}

}  // namespace pelorin_tool
