// The system's command bars in the presentation program: the menu "Veska&r" at the end of the
// menu bar, the Open/Get button on the "Standard" toolbar and the floating do-not-translate
// toolbar "VESKAR", all temporary, in the interface language loaded last. They are found again
// by tag and by name, never by a kept reference.
#pragma once
#include <string>

namespace host {

// Creates what of the button, the menu and the toolbar is missing; makes the menu visible and
// hides the toolbar; leaves an empty text on the clipboard. Errors of the program (none
// running, a control that cannot be made) reach the caller and leave what was made in place.
void BuildCommandBars();
// Deletes the button and the menu; the toolbar stays until the program ends.
void RemoveCommandBars();
// Puts the picture of the named icon ("FLAGMAN", "OPEN", "OPENGET", "HELP", any case) on the
// clipboard; any other name gives the help icon.
void CopyIconToClipboard(const std::string& name);

}  // namespace host
