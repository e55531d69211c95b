// How a shape lays out its text, as far as measuring it needs: the insets, wrapping, columns,
// autofit and each paragraph's line spacing. Read from the file the shape came from (its own
// text body, then for a placeholder what its layout's and master's placeholders and the
// master's text styles pass on); a shape built in memory has the defaults of a new text box.
#pragma once
#include <vector>

#include "powerpoint/Shape.h"

namespace powerpoint {

enum class Autofit { None, ShrinkText, ResizeShape };

struct ParagraphSpacing {
    double lineSpacing = 1.0;      // a multiple of single spacing
    double lineSpacingPoints = 0;  // an exact pitch; 0 when spacing is a multiple
    double spaceBeforePoints = 0;
    double spaceAfterPoints = 0;
};

struct BoxLayout {
    // Points; a new text box has 0.1 inch left and right, 0.05 inch at top and bottom.
    double insetLeft = 7.2, insetTop = 3.6, insetRight = 7.2, insetBottom = 3.6;
    bool wrap = true;
    Autofit autofit = Autofit::None;
    double fontScale = 1.0;  // the scale a shrinking box last applied
    int columns = 1;
    double columnSpacingPoints = 0;
    std::vector<ParagraphSpacing> paragraphs;  // by paragraph of the shape's text; missing ones single
};

BoxLayout BoxLayoutOf(const Shape& shape);

}  // namespace powerpoint
