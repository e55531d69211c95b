// The translation-memory toolbar's clicks, the palette's closing and the formatting toolbar's
// display of the format at the cursor.
#pragma once
#include <string>

namespace forms {
class ToolbarButton;
}

namespace window {

class frmVADirazo;

class ToolbarDispatch {
public:
    explicit ToolbarDispatch(frmVADirazo& form);

    // Shows the button pressed, runs the action of its key, shows it unpressed, then refreshes
    // the formatting toolbar.
    void CorvaneButtonClicked(forms::ToolbarButton& button);
    void HidePalettes(const std::string& which, const std::string& notThis);
    // Each step that fails is skipped; nothing happens while the window is hidden.
    void UpdateUIFromBox();

private:
    void RunCorvaneAction(const std::string& key);
    frmVADirazo& form_;
};

}  // namespace window
