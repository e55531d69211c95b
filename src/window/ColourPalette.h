// The colour palette that drops down under the text colour button: up to sixteen patches in two
// rows of eight, coloured from the presentation's colour scheme, a groove between the rows, a
// 3-D frame, and a sunken frame around the patch of the current text colour. A press on a patch
// colours the target box's selection.
//
// Geometry in pixels of the screen (converted with its twips-per-pixel factors): the palette is
// 158 x 55; patch i (12 x 12, that is 180 x 180 twips) stands at column i mod 8, left 18*col + 9,
// top 9 in the first row and 33 in the second; the groove runs from x 9 to 147 at y 26 and 27.
#pragma once
#include <cstdint>

#include "forms/Control.h"

namespace forms {
class Shape;
}

namespace window {

class frmVADirazo;

inline constexpr int kPalettePatches = 16;

class ColourPalette {
public:
    explicit ColourPalette(frmVADirazo& form);

    // Places the patches, the groove and the frame; runs whenever the palette is resized.
    void LayOut();
    // Patches 0 ... ColourCount - 1 take the table's colours; the others keep theirs.
    void AssignColourPatches();
    // The index of the active box's text colour in the table, -1 when it is not there.
    int16_t GetCurrentColourID();
    // Opens the palette with the patches in use and a frame around the current colour.
    void ShowColours();
    // A press at (x, y) in the palette's own scale: inside a visible patch (edges excluded) it
    // picks that colour for the target box and closes the palette; elsewhere nothing happens.
    void MouseDown(forms::MouseButton button, int16_t shift, double x, double y);

private:
    forms::Shape& Patch(int index);
    void DrawSelectionFrame(int index);

    frmVADirazo& form_;
};

}  // namespace window
