// The window's resize layout: minimum size, one or two toolbar rows, the colour bar and the
// palette under the text colour button, and the two boxes sharing the height between the
// toolbars and the bottom strip.
#pragma once
#include "forms/Twips.h"

namespace window {

class frmVADirazo;

namespace layout {
inline constexpr forms::Twips kMinimumOuterWidth = 5000;
inline constexpr forms::Twips kMinimumOuterHeight = 3000;
inline constexpr forms::Twips kCorvaneToolbarWidth = 6945;
inline constexpr forms::Twips kFormattingToolbarMinimumWidth = 8475;
// Both toolbars fit side by side only above this inner width (6945 + 8475).
inline constexpr forms::Twips kOneRowInnerWidth = kCorvaneToolbarWidth + kFormattingToolbarMinimumWidth;
inline constexpr forms::Twips kBoxMargin = 50;
inline constexpr forms::Twips kPaletteGap = 30;
// The colour bar under the text colour button's icon, in pixels.
inline constexpr int kColourBarLeftPixels = 5, kColourBarTopPixels = 16;
inline constexpr int kColourBarWidthPixels = 11, kColourBarHeightPixels = 2;
// The palette's size, in pixels.
inline constexpr int kPaletteWidthPixels = 158, kPaletteHeightPixels = 55;
}  // namespace layout

void LayOutWindow(frmVADirazo& form);
// Puts the colour bar under the text colour button, `offsetPixels` right of and below its
// resting place (1 while the palette is open).
void PlaceColourBar(frmVADirazo& form, int offsetPixels);

}  // namespace window
