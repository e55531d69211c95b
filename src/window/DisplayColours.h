// The display-colour buttons (exactly one pressed) that choose the background of both boxes; the
// first carries the automatic colour the add-in hands over.
#pragma once
#include <cstdint>

namespace window {

class frmVADirazo;

inline constexpr int kDisplayColourButtons = 4;

class DisplayColours {
public:
    explicit DisplayColours(frmVADirazo& form);

    // A click on button `index` (from a person or from setting the buttons' values).
    void ButtonClicked(int index);
    // The first pressed button's colour (black when none is pressed) to both boxes.
    void UpdateBackCol();

private:
    void ApplyToBoxes(uint32_t colour);
    frmVADirazo& form_;
    // Setting the buttons' values raises the click again; those nested clicks do nothing.
    int reentry_ = 0;
};

}  // namespace window
