// Module "modMain", the do-not-translate marks: set or cleared on the shapes selected in the
// active window. Segments of marked shapes (and of everything inside a marked group) are passed
// over by every walk.
#include "addin/DoNotTranslate.h"

#include "addin/PelorinProject.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/Presentation.h"

namespace addin {

using automation::Variant;

int MarkSelection(powerpoint::Application& host, bool doNotTranslate) {
    if (!host.HasActiveWindow()) return 0;
    powerpoint::DocumentWindow& window = host.ActiveWindow();
    int changed = 0;
    for (powerpoint::Shape* shape : window.GetSelection().shapes) {
        if (shape->DoNotTranslate() == doNotTranslate) continue;
        shape->SetDoNotTranslate(doNotTranslate);
        ++changed;
    }
    if (changed > 0) window.GetPresentation().SetSaved(false);
    return changed;
}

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
