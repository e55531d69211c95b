// Module "modMain", the presentation statistics shown to the translator.
#include "addin/PelorinProject.h"

namespace addin {

void AddAnalyseMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinAnalyse", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinAnalyse"); });
}

}  // namespace addin
