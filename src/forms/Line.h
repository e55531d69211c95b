// A line drawn on its container from (X1, Y1) to (X2, Y2), in twips like every place.
#pragma once
#include "forms/Control.h"

namespace forms {

class Line : public Control {
public:
    explicit Line(const ControlSite& site);
    std::string_view TypeName() const override { return "Line"; }

    Twips X1() const { return x1_; }
    Twips Y1() const { return y1_; }
    Twips X2() const { return x2_; }
    Twips Y2() const { return y2_; }
    void SetX1(Twips x);
    void SetY1(Twips y);
    void SetX2(Twips x);
    void SetY2(Twips y);
    void SetPoints(Twips x1, Twips y1, Twips x2, Twips y2);
    Colour BorderColor() const { return borderColor_; }
    void SetBorderColor(Colour colour);
    // Pixels.
    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int pixels);

protected:
    bool InTabOrder() const override { return false; }

private:
    Twips x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
    Colour borderColor_;
    int borderWidth_ = 1;
};

}  // namespace forms
