// Units of the control model: every place and size is in twips (1440 to the inch); pixels
// convert through the installed platform's twips-per-pixel factors.
#pragma once
#include <cstdint>

namespace forms {

using Twips = int32_t;

inline constexpr Twips kTwipsPerInch = 1440;

// Whole twips for a number of screen pixels (horizontal and vertical factors), rounded to the
// nearest twip, halves to even.
Twips PixelsToTwipsX(double pixels);
Twips PixelsToTwipsY(double pixels);
// Pixels for a number of twips; fractional when the twips are not a whole number of pixels.
double TwipsToPixelsX(double twips);
double TwipsToPixelsY(double twips);

}  // namespace forms
