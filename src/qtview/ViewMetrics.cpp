// Conversions the views share.
#include "qtview/ViewMetrics.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPalette>

#include <cmath>

#include "forms/Control.h"
#include "platform/Platform.h"
#include "platform/qt/QtKeyboard.h"

namespace qtview {
namespace {

int TwipsPerPixelX() { return platform::Current().screen().TwipsPerPixelX(); }
int TwipsPerPixelY() { return platform::Current().screen().TwipsPerPixelY(); }

QColor PaletteColour(QPalette::ColorRole role) { return QApplication::palette().color(role); }

}  // namespace

// Divides as floating point and rounds to the nearest pixel, halves away from zero: at 15 twips
// per pixel, 100 twips are 6.67 and become 7. Integer division would give 6.
int PixelsX(forms::Twips twips) { return static_cast<int>(std::lround(double(twips) / TwipsPerPixelX())); }
int PixelsY(forms::Twips twips) { return static_cast<int>(std::lround(double(twips) / TwipsPerPixelY())); }
// Width and height are rounded by themselves, not from the far edge, so a control's pixel size
// does not change with its position.
QRect PixelRect(forms::Twips left, forms::Twips top, forms::Twips width, forms::Twips height) {
    return QRect(PixelsX(left), PixelsY(top), PixelsX(width), PixelsY(height));
}
// A whole number of pixels survives the way to twips and back: at 15 per pixel, 3 becomes 45 and
// then 3 again.
forms::Twips TwipsX(int pixels) { return pixels * TwipsPerPixelX(); }
forms::Twips TwipsY(int pixels) { return pixels * TwipsPerPixelY(); }

// Red is the lowest byte, so 0x0000FF is pure red; bits above the third byte are ignored.
QColor QtColourOfRgb(uint32_t rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

QColor QtColour(forms::Colour colour) {
    namespace sc = forms::system_colour;
    // Plain RGB colours stay the same under each theme.
    if (!forms::IsSystemColour(colour)) return QtColourOfRgb(colour);
    switch (colour) {
    case sc::Window:
    case sc::InfoBackground: return PaletteColour(colour == sc::Window ? QPalette::Base : QPalette::ToolTipBase);
    case sc::WindowText:
    case sc::MenuText:
    case sc::ButtonText: return PaletteColour(colour == sc::ButtonText ? QPalette::ButtonText : QPalette::Text);
    case sc::InfoText: return PaletteColour(QPalette::ToolTipText);
    case sc::ButtonFace:
    case sc::Menu:
    case sc::ThreeDLight: return PaletteColour(QPalette::Button);
    case sc::ButtonShadow: return PaletteColour(QPalette::Mid);
    case sc::ThreeDDarkShadow: return PaletteColour(QPalette::Shadow);
    case sc::ThreeDHighlight: return PaletteColour(QPalette::Light);
    case sc::Highlight: return PaletteColour(QPalette::Highlight);
    case sc::HighlightText: return PaletteColour(QPalette::HighlightedText);
    // The only case that reads the palette's disabled group.
    case sc::GrayText: return QApplication::palette().color(QPalette::Disabled, QPalette::Text);
    case sc::AppWorkspace:
    case sc::Desktop: return PaletteColour(QPalette::Window);
    // A system colour with no palette role here gets the fixed RGB value the models resolve it to.
    default: return QtColourOfRgb(forms::ResolveColour(colour));
    }
}

// Bits add up, so Shift and Ctrl together set both; other modifiers, such as Meta, are dropped.
int16_t ModelShiftOf(Qt::KeyboardModifiers modifiers) {
    int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= forms::modifier::Shift;
    if (modifiers & Qt::ControlModifier) shift |= forms::modifier::Ctrl;
    if (modifiers & Qt::AltModifier) shift |= forms::modifier::Alt;
    return shift;
}

ModelKey ModelKeyOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const int16_t shift = ModelShiftOf(modifiers);
    // Qt uses one key value for a digit on the main row and on the number pad; the keypad flag
    // tells them apart.
    const int code = platform::VirtualKeyOfQtKey(event.key(), (modifiers & Qt::KeypadModifier) != 0);
    return {static_cast<int16_t>(code), shift};
}

}  // namespace qtview
