// A picture box: a container with a drawing surface. Drawing and mouse coordinates are in the
// box's scale units (twips or pixels), measured from its inner top-left corner; the places of
// the controls inside it stay in twips like every place. The surface records what is drawn so
// views can paint it and tests can read it.
#pragma once
#include <functional>
#include <vector>

#include "forms/Colour.h"
#include "forms/Container.h"
#include "forms/Control.h"

namespace forms {

enum class ScaleMode : int16_t { Twips = 1, Pixels = 3 };
// Sticking to an edge of the form's inner area, across its whole width or height.
enum class Align : int16_t { None = 0, Top = 1, Bottom = 2, Left = 3, Right = 4 };

struct DrawnLine {
    double x1, y1, x2, y2;  // in `scale` units, as drawn
    Colour colour;          // as given (may be a system colour index)
    ScaleMode scale;
};

class PictureBox : public Control, public Container {
public:
    // Pixels of a FixedSingle border on each side (the sunken 3-D edge).
    static constexpr int kBorderPixels = 2;

    explicit PictureBox(const ControlSite& site);
    std::string_view TypeName() const override { return "PictureBox"; }
    Form& OwnerForm() override { return ParentForm(); }
    Control* AsControl() override { return this; }
    const Control* AsControl() const override { return this; }

    ControlBorder BorderStyle() const { return border_; }
    void SetBorderStyle(ControlBorder border);
    forms::Align Align() const { return align_; }
    void SetAlign(forms::Align align);  // an aligned box follows the form's inner size

    forms::ScaleMode ScaleMode() const { return scaleMode_; }
    void SetScaleMode(forms::ScaleMode mode);
    // Inner size (the border left out) in scale units.
    double ScaleWidth() const;
    double ScaleHeight() const;
    // Conversions between twips and the current scale units.
    double ToScaleX(double twips) const;
    double ToScaleY(double twips) const;
    double ToTwipsX(double units) const;
    double ToTwipsY(double units) const;

    // Kept drawing: when off, the drawing is lost whenever the box is hidden, as an unbuffered
    // window loses it.
    bool AutoRedraw() const { return autoRedraw_; }
    void SetAutoRedraw(bool on);
    // Clears the drawing surface.
    void Cls();
    // Draws a line in scale units.
    void DrawLine(double x1, double y1, double x2, double y2, Colour colour);
    const std::vector<DrawnLine>& Drawing() const { return drawing_; }

    // A person presses or releases a mouse button at (x, y) in scale units. Pressing gives the
    // box the focus, then MouseDown; releasing raises MouseUp, then Click.
    void PressMouse(MouseButton button, int16_t shift, double x, double y);
    void ReleaseMouse(MouseButton button, int16_t shift, double x, double y);

    std::function<void(MouseButton button, int16_t shift, double x, double y)> OnMouseDown;
    std::function<void(MouseButton button, int16_t shift, double x, double y)> OnMouseUp;
    std::function<void()> OnClick;
    // Raised after every change of the box's size.
    std::function<void()> OnResize;

protected:
    bool FocusableKind() const override { return true; }
    void GeometryChanged(Twips oldWidth, Twips oldHeight) override;
    void VisibilityChanged() override;

private:
    double UnitTwipsX() const;
    double UnitTwipsY() const;

    ControlBorder border_ = ControlBorder::FixedSingle;
    forms::Align align_ = forms::Align::None;
    forms::ScaleMode scaleMode_ = forms::ScaleMode::Twips;
    bool autoRedraw_ = false;
    std::vector<DrawnLine> drawing_;
    int resizeDepth_ = 0;
};

// Switches a picture box to a scale mode and back to the previous one when it ends.
class ScaleModeScope {
public:
    ScaleModeScope(PictureBox& box, ScaleMode mode) : box_(box), previous_(box.ScaleMode()) {
        box_.SetScaleMode(mode);
    }
    ~ScaleModeScope() { box_.SetScaleMode(previous_); }
    ScaleModeScope(const ScaleModeScope&) = delete;
    ScaleModeScope& operator=(const ScaleModeScope&) = delete;

private:
    PictureBox& box_;
    ScaleMode previous_;
};

}  // namespace forms
