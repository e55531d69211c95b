// Module "modInterface": the macros the component's presentation bridge runs while the window
// is shown. Each answers a Boolean; without an editing run under way there is nothing to act on
// and they answer False.
#include "addin/PelorinProject.h"

namespace addin {

using automation::Variant;

void AddInterfaceMacros(MacroTable& table) {
    AddMacro(table, "modInterface.interNextSegment", [](AddInState& state, std::vector<Variant>&) {
        return Variant(state.run && state.run->OpenNext());
    });
    AddMacro(table, "modInterface.interSaveSegment", [](AddInState& state, std::vector<Variant>&) {
        return Variant(state.run && state.run->SaveCurrent());
    });
    AddMacro(table, "modInterface.interExpandSegment", [](AddInState& state, std::vector<Variant>&) {
        return Variant(state.run && state.run->ExpandCurrent());
    });
    AddMacro(table, "modInterface.interSaveActivePresentation", [](AddInState& state, std::vector<Variant>&) {
        state.host.ActivePresentation().Save();
        return Variant(true);
    });
}

}  // namespace addin
