// Picture boxes: scale units, the recorded drawing surface, mouse input and resizing.
#include "forms/PictureBox.h"

#include <algorithm>

#include "forms/Form.h"
#include "platform/Platform.h"

namespace forms {
namespace {

// As for forms: a Resize handler that keeps resizing the box stops being told past this depth.
constexpr int kMaxNestedResizes = 8;

}  // namespace

PictureBox::PictureBox(const ControlSite& site) : Control(site) {}

void PictureBox::SetBorderStyle(ControlBorder border) {
    border_ = border;
    Changed();
}

void PictureBox::SetAlign(forms::Align align) {
    if (align == align_) return;
    align_ = align;
    Changed();
    // Only a box placed directly on the form takes part in the form's layout; inside another
    // container the value is just stored.
    if (&Parent() == &ParentForm()) ParentForm().LayOutAlignedControls();
}

void PictureBox::SetScaleMode(forms::ScaleMode mode) {
    if (mode == scaleMode_) return;
    scaleMode_ = mode;
    Changed();
}

// Twips in one scale unit: the screen's twips per pixel in pixel mode, otherwise 1. The two axes
// are asked separately because their densities may differ.
double PictureBox::UnitTwipsX() const {
    return scaleMode_ == forms::ScaleMode::Pixels ? platform::Current().screen().TwipsPerPixelX() : 1.0;
}

double PictureBox::UnitTwipsY() const {
    return scaleMode_ == forms::ScaleMode::Pixels ? platform::Current().screen().TwipsPerPixelY() : 1.0;
}

// Takes the border off both sides, then converts. At 15 twips per pixel, a bordered box 1500 twips
// wide loses 4 pixels (60 twips), leaving 1440 twips or 96 pixels. A box narrower than its borders
// gives 0, not a negative size.
double PictureBox::ScaleWidth() const {
    const int borders = border_ == ControlBorder::FixedSingle ? 2 * kBorderPixels : 0;
    return std::max<double>(0, Width() - PixelsToTwipsX(borders)) / UnitTwipsX();
}

double PictureBox::ScaleHeight() const {
    const int borders = border_ == ControlBorder::FixedSingle ? 2 * kBorderPixels : 0;
    return std::max<double>(0, Height() - PixelsToTwipsY(borders)) / UnitTwipsY();
}

double PictureBox::ToScaleX(double twips) const { return twips / UnitTwipsX(); }
double PictureBox::ToScaleY(double twips) const { return twips / UnitTwipsY(); }
double PictureBox::ToTwipsX(double units) const { return units * UnitTwipsX(); }
double PictureBox::ToTwipsY(double units) const { return units * UnitTwipsY(); }

void PictureBox::SetAutoRedraw(bool on) {
    autoRedraw_ = on;
    Changed();
}

void PictureBox::Cls() {
    drawing_.clear();
    Changed();
}

void PictureBox::DrawLine(double x1, double y1, double x2, double y2, Colour colour) {
    CheckColour(colour);
    // The scale mode is stored with each line, so a later SetScaleMode does not change what the
    // recorded coordinates mean.
    drawing_.push_back({x1, y1, x2, y2, colour, scaleMode_});
    Changed();
}

void PictureBox::PressMouse(MouseButton button, int16_t shift, double x, double y) {
    if (!AcceptsUserInput()) return;
    FocusForUserInput();
    if (OnMouseDown) OnMouseDown(button, shift, x, y);
}

void PictureBox::ReleaseMouse(MouseButton button, int16_t shift, double x, double y) {
    if (!AcceptsUserInput()) return;
    if (OnMouseUp) OnMouseUp(button, shift, x, y);
    // Every button raises MouseUp, but only the left one goes on to Click.
    if (button == MouseButton::Left && OnClick) OnClick();
}

void PictureBox::GeometryChanged(Twips oldWidth, Twips oldHeight) {
    // Stands before the size test because a move alone must also put an aligned box back on its
    // edge.
    if (align_ != forms::Align::None && &Parent() == &ParentForm()) ParentForm().LayOutAlignedControls();
    if (Width() == oldWidth && Height() == oldHeight) return;
    // Counts the Resize handlers still running for this box. With eight of them nested, a further
    // size change is kept but raises no event, which ends the recursion.
    if (resizeDepth_ >= kMaxNestedResizes) return;
    ++resizeDepth_;
    // The destructor lowers the count even when the handler throws; otherwise the count would stay
    // raised and Resize could fall silent for good.
    struct Leave {
        int& depth;
        ~Leave() { --depth; }
    } leave{resizeDepth_};
    if (OnResize) OnResize();
}

void PictureBox::VisibilityChanged() {
    // Without AutoRedraw nothing keeps the drawing while the window is not on the screen.
    if (!Visible() && !autoRedraw_) drawing_.clear();
}

}  // namespace forms
