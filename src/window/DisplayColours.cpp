// Display colours of the two boxes.
#include "window/DisplayColours.h"

#include "rtfbox/RtfBox.h"
#include "window/frmVADirazo.h"

namespace window {

DisplayColours::DisplayColours(frmVADirazo& form) : form_(form) {}

void DisplayColours::ApplyToBoxes(uint32_t colour) {
    form_.SourceText().SetBackColour(colour);
    form_.TargetText().SetBackColour(colour);
}

// The counter goes up before any button is touched: the outer click sees 1 and goes on, while a
// click raised by the loop below sees 2, undoes its own increment and returns.
void DisplayColours::ButtonClicked(int index) {
    if (++reentry_ >= 2) {
        --reentry_;
        return;
    }
    for (int i = 0; i < kDisplayColourButtons; ++i) form_.butBackCol(i).SetValue(i == index);
    ApplyToBoxes(forms::ResolveColour(form_.butBackCol(index).BackColor()));
    reentry_ = 0;
}

// Reads the buttons in index order without changing them, so with 1 and 3 both pressed the colour
// of button 1 wins.
void DisplayColours::UpdateBackCol() {
    forms::Colour colour = forms::Rgb(0, 0, 0);
    for (int i = 0; i < kDisplayColourButtons; ++i) {
        if (form_.butBackCol(i).Value()) {
            colour = form_.butBackCol(i).BackColor();
            break;
        }
    }
    ApplyToBoxes(forms::ResolveColour(colour));
}

}  // namespace window
