// Rectangle shapes.
#include "forms/Shape.h"

namespace forms {

// Stores a rectangle's fill and border and reports every set through Changed(), even of an equal
// value; colours go through CheckColour before they are stored.
Shape::Shape(const ControlSite& site)
    : Control(site), fillColor_(Rgb(0, 0, 0)), borderColor_(system_colour::WindowText) {}

void Shape::SetFillColor(Colour colour) {
    CheckColour(colour);
    fillColor_ = colour;
    Changed();
}

void Shape::SetFillStyle(forms::FillStyle style) {
    fillStyle_ = style;
    Changed();
}

void Shape::SetBorderStyle(ShapeBorder border) {
    border_ = border;
    Changed();
}

void Shape::SetBorderColor(Colour colour) {
    CheckColour(colour);
    borderColor_ = colour;
    Changed();
}

}  // namespace forms
