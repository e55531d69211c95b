// What the memory application's window does to the editing window, through the editing
// window's own controls in the forms model, so that each action is the one the window's
// buttons do: stepping through the matches with its match display, Get Translation, Get
// Current Term, and typing a fragment over the target box's selection.
#pragma once
#include <string>

namespace forms {
class Form;
}
namespace rtfbox {
class RtfBox;
}

namespace qtview {

class EditingWindowLink {
public:
    static constexpr const char* kFormName = "frmVADirazo";
    // The editing window when it is loaded; nullptr otherwise.
    static forms::Form* Form();
    static bool Available() { return Form() != nullptr; }

    // Clicks the match display's right button `steps` times (the left one for negative
    // steps); stops where a button is disabled. False when no window is loaded.
    static bool StepMatches(int steps);
    // Clicks a button of the translation-memory toolbar ("Get", "CurrentTerm", ...) when it
    // is enabled; false otherwise.
    static bool ClickMemoryButton(const std::string& key);
    // Types the text over the target box's selection and gives the box the focus again.
    static bool TypeIntoTarget(const std::string& text);
    // Puts the RTF in the target box in place of all it holds, as Get Translation does with a
    // match, and gives the box the focus again.
    static bool ReplaceTarget(const std::string& rtf);
    // The editing window's target box; nullptr when no window is loaded.
    static rtfbox::RtfBox* TargetBox();
    // The target box gets the focus back after an action taken from another window.
    static void FocusTarget();
};

}  // namespace qtview
