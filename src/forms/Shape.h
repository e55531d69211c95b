// A rectangle shape with a fill and a border (the palette's colour patches).
#pragma once
#include "forms/Control.h"

namespace forms {

// Describes a rectangle by a fill style and colour and a border style and colour. The class only
// holds these values; its setters store them and report the change.
enum class FillStyle : int16_t {
    Solid = 0,
    Transparent = 1,
    HorizontalLine = 2,
    VerticalLine = 3,
    UpwardDiagonal = 4,
    DownwardDiagonal = 5,
    Cross = 6,
    DiagonalCross = 7,
};
// The numbers run opposite to FillStyle: 0 is Transparent here but Solid there, so the two must
// not be mixed.
enum class ShapeBorder : int16_t { Transparent = 0, Solid = 1 };

class Shape : public Control {
public:
    explicit Shape(const ControlSite& site);
    std::string_view TypeName() const override { return "Shape"; }

    Colour FillColor() const { return fillColor_; }
    void SetFillColor(Colour colour);
    forms::FillStyle FillStyle() const { return fillStyle_; }
    void SetFillStyle(forms::FillStyle style);
    ShapeBorder BorderStyle() const { return border_; }
    void SetBorderStyle(ShapeBorder border);
    Colour BorderColor() const { return borderColor_; }
    void SetBorderColor(Colour colour);

protected:
    bool InTabOrder() const override { return false; }

private:
    Colour fillColor_;
    // A new shape starts without a fill, so its black fill colour matters only once another style
    // is set.
    forms::FillStyle fillStyle_ = forms::FillStyle::Transparent;
    ShapeBorder border_ = ShapeBorder::Solid;
    Colour borderColor_;
};

}  // namespace forms
