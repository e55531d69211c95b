// The one editing window of the process: loaded by the editing interface object, shown modally,
// hidden by the segment commands, unloaded after each showing. The subsystems below the window
// reach it through component::EditingWindow(), which this file implements and registers.
#pragma once

namespace rtfbox {
class Editor;
}

namespace window {

class frmVADirazo;

// The match display's three buttons, by their index in the Navigate array.
inline constexpr int kPreviousMatch = 0;
inline constexpr int kNextMatch = 1;
inline constexpr int kCurrentMatch = 2;

// Loads the window hidden (its load steps run); nothing when it is loaded already. A failing
// load leaves no window and reaches the caller.
void LoadEditingWindow();
// The program's own unload: never prompts. Nothing when not loaded.
void UnloadEditingWindow();
bool EditingWindowLoaded();
// The window, loaded first when it is not (as every member that reaches it expects).
frmVADirazo& EditingWindow();
// The editors of its source and target boxes (the window loaded first, as above).
rtfbox::Editor& SourceEditor();
rtfbox::Editor& TargetEditor();
// Hides the window, which ends its modal showing; nothing when it is not loaded.
void HideEditingWindow();
// Shows the window modally until it is hidden or closed.
void ShowEditingWindowModal();

}  // namespace window
