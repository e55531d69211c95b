// Module "modMain", the translation sequence dialog: the component's own.
#include "addin/InterfaceCommands.h"
#include "addin/PelorinProject.h"

namespace addin {

void AddTranslationSequenceMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinShowTSBox", [](AddInState&, std::vector<automation::Variant>&) {
        ShowTranslationSequenceBox();
        return automation::Variant();
    });
}

}  // namespace addin
