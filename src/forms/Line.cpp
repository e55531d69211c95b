// Line controls.
#include "forms/Line.h"

#include "forms/Errors.h"

namespace forms {

// Keeps a line's two end points, colour and width. The single-coordinate setters pass the other
// three values on to SetPoints, so moving both ends in one call to it reports one change instead
// of four.
Line::Line(const ControlSite& site) : Control(site), borderColor_(system_colour::WindowText) {}

void Line::SetX1(Twips x) { SetPoints(x, y1_, x2_, y2_); }
void Line::SetY1(Twips y) { SetPoints(x1_, y, x2_, y2_); }
void Line::SetX2(Twips x) { SetPoints(x1_, y1_, x, y2_); }
void Line::SetY2(Twips y) { SetPoints(x1_, y1_, x2_, y); }

void Line::SetPoints(Twips x1, Twips y1, Twips x2, Twips y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    Changed();
}

void Line::SetBorderColor(Colour colour) {
    CheckColour(colour);
    borderColor_ = colour;
    Changed();
}

void Line::SetBorderWidth(int pixels) {
    // Tested before the store, so a refused width leaves the old one in place.
    if (pixels < 1) ThrowError(error::InvalidPropertyValue, "A line is at least one pixel wide");
    borderWidth_ = pixels;
    Changed();
}

}  // namespace forms
