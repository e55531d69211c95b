// Module "modMain", the do-not-translate commands of the toolbar "VESKAR": the mark set on or
// cleared from the shapes selected in the active window.
#include "addin/DoNotTranslate.h"
#include "addin/PelorinProject.h"

namespace addin {

using automation::Variant;

void AddDoNotTranslateMacros(MacroTable& table) {
    AddMacro(table, "modMain.ApplyDntSelection", [](AddInState& state, std::vector<Variant>&) {
        MarkSelection(state.host, true);
        return Variant();
    });
    AddMacro(table, "modMain.RemoveDntSelection", [](AddInState& state, std::vector<Variant>&) {
        MarkSelection(state.host, false);
        return Variant();
    });
}

}  // namespace addin
