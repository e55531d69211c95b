// Setting and clearing the do-not-translate mark on the selection.
#include "addin/DoNotTranslate.h"

#include "powerpoint/Application.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Shape.h"

namespace addin {

// Compares each shape selected in the active window with the wanted mark and writes only where
// they differ, so repeating a command answers 0.
int MarkSelection(powerpoint::Application& host, bool doNotTranslate) {
    if (!host.HasActiveWindow()) return 0;
    powerpoint::DocumentWindow& window = host.ActiveWindow();
    int changed = 0;
    for (powerpoint::Shape* shape : window.GetSelection().shapes) {
        if (shape->DoNotTranslate() == doNotTranslate) continue;
        shape->SetDoNotTranslate(doNotTranslate);
        ++changed;
    }
    // The saved flag is cleared only after a real change; a command that altered nothing leaves it
    // alone.
    if (changed > 0) window.GetPresentation().SetSaved(false);
    return changed;
}

}  // namespace addin
