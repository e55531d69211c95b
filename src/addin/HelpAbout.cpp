// Module "modMain", the help file and the about box.
#include "addin/PelorinProject.h"

namespace addin {

void AddHelpMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinShowHelp", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinShowHelp"); });
    AddMacro(table, "modMain.PPWinShowAboutBox", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinShowAboutBox"); });
}

}  // namespace addin
