// Conversions the views share: twips to pixels at the screen's resolution, the models' colours
// (RGB or a system colour) to the desktop theme's colours, and Qt keys to the models' keys.
#pragma once
#include <QColor>
#include <QRect>
#include <Qt>
#include <cstdint>

#include "forms/Colour.h"
#include "forms/Twips.h"

class QKeyEvent;

namespace qtview {

int PixelsX(forms::Twips twips);
int PixelsY(forms::Twips twips);
QRect PixelRect(forms::Twips left, forms::Twips top, forms::Twips width, forms::Twips height);
forms::Twips TwipsX(int pixels);
forms::Twips TwipsY(int pixels);

// A model colour as the theme shows it: system colours map to the palette's roles.
QColor QtColour(forms::Colour colour);
// RGB stored as red + green * 256 + blue * 65536.
QColor QtColourOfRgb(uint32_t rgb);

// The model's key code and shift bits of a Qt key event; keyCode 0 when the key has none.
struct ModelKey {
    int16_t keyCode;
    int16_t shift;
};
ModelKey ModelKeyOf(const QKeyEvent& event);
// The models' shift bits of Qt's modifiers.
int16_t ModelShiftOf(Qt::KeyboardModifiers modifiers);

}  // namespace qtview
