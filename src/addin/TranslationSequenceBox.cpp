// Module "modMain", the translation sequence dialog.
#include "addin/PelorinProject.h"

namespace addin {

void AddTranslationSequenceMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinShowTSBox", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinShowTSBox"); });
}

}  // namespace addin
