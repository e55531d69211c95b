// Module "modMain", the do-not-translate marks: set or cleared on the shapes selected in the
// active window. Segments of marked shapes (and of everything inside a marked group) are passed
// over by every walk.
#include "addin/PelorinProject.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/Presentation.h"

namespace addin {

using automation::Variant;

namespace {
Variant MarkSelection(AddInState& state, bool mark) {
    powerpoint::DocumentWindow& window = state.host.ActiveWindow();
    for (powerpoint::Shape* shape : window.GetSelection().shapes) shape->SetDoNotTranslate(mark);
    if (!window.GetSelection().Empty()) window.GetPresentation().SetSaved(false);
    return Variant();
}
}  // namespace

void AddDoNotTranslateMacros(MacroTable& table) {
    AddMacro(table, "modMain.ApplyDntSelection", [](AddInState& state, std::vector<Variant>&) { return MarkSelection(state, true); });
    AddMacro(table, "modMain.RemoveDntSelection",
             [](AddInState& state, std::vector<Variant>&) { return MarkSelection(state, false); });
}

}  // namespace addin
