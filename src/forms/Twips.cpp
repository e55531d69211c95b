// Pixel and twip conversions through the installed platform's screen metrics.
#include "forms/Twips.h"

#include "automation/Conversions.h"
#include "platform/Platform.h"

namespace forms {

// Converts through the current screen's factor for the axis, read anew on each call. Only the
// results in twips are rounded: at 15 twips per pixel, 2.5 pixels give 37.5, which becomes 38.
Twips PixelsToTwipsX(double pixels) {
    return static_cast<Twips>(automation::RoundHalfEven(pixels * platform::Current().screen().TwipsPerPixelX()));
}

Twips PixelsToTwipsY(double pixels) {
    return static_cast<Twips>(automation::RoundHalfEven(pixels * platform::Current().screen().TwipsPerPixelY()));
}

double TwipsToPixelsX(double twips) { return twips / platform::Current().screen().TwipsPerPixelX(); }

double TwipsToPixelsY(double twips) { return twips / platform::Current().screen().TwipsPerPixelY(); }

}  // namespace forms
