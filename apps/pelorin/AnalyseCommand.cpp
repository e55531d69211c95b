// pelorin analyse: the add-in's analysis of the deck against the open memory (the menu's
// "Presentation Statistics"), run through the presentation program on the deck opened for it.
#include "WholePresentationCommands.h"
#include "powerpoint/PowerPointTypeLib.h"

namespace pelorin_tool {
namespace {

int Analyse(const cli::Arguments& arguments) {
    return RunDeckCommand("analyse", arguments, [](HostSession& session, const DeckArguments& file) {
        const powerpoint::typelib::Application program(session.PowerPoint());
        const powerpoint::typelib::Presentation deck = program.GetPresentations().Open(file.deck, true, false, true);
        program.Run("Pelorin!modMain.PPWinAnalyse");
        deck.SetSaved(true);
        deck.Close();
    });
}

const cli::Registration kAnalyse({"analyse", "FILE.pptx", "match analysis against the memory", 1, 1, {MemoryOption()},
                                  Analyse,
                                  "Bands 100%, 95-99, 85-94, 75-84, 50-74 and no match, and repetitions;\n"
                                  "written to FILE_Analysis.txt and shown.\n"});

}  // namespace
}  // namespace pelorin_tool
