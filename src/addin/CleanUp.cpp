// Module "modMain", removing the source segments kept on the shapes (with and without messages).
#include "addin/PelorinProject.h"

namespace addin {

void AddCleanUpMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinCleanUp", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinCleanUp"); });
    AddMacro(table, "modMain.PPWinCleanupSilent", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinCleanupSilent"); });
}

}  // namespace addin
