// Colours as the toolkit stores them: an RGB value (red + green·256 + blue·65536) or a system
// colour index (&H80000000 + n) that is resolved to RGB when something is drawn.
#pragma once
#include <cstdint>

namespace forms {

using Colour = uint32_t;

constexpr Colour Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return Colour{red} | (Colour{green} << 8) | (Colour{blue} << 16);
}

// The system colour indexes the system uses, by the toolkit's numbering.
namespace system_colour {
inline constexpr Colour Base = 0x80000000u;
inline constexpr Colour ScrollBar = Base + 0;
inline constexpr Colour Desktop = Base + 1;
inline constexpr Colour ActiveCaption = Base + 2;
inline constexpr Colour InactiveCaption = Base + 3;
inline constexpr Colour Menu = Base + 4;
inline constexpr Colour Window = Base + 5;
inline constexpr Colour WindowFrame = Base + 6;
inline constexpr Colour MenuText = Base + 7;
inline constexpr Colour WindowText = Base + 8;
inline constexpr Colour CaptionText = Base + 9;
inline constexpr Colour ActiveBorder = Base + 10;
inline constexpr Colour InactiveBorder = Base + 11;
inline constexpr Colour AppWorkspace = Base + 12;
inline constexpr Colour Highlight = Base + 13;
inline constexpr Colour HighlightText = Base + 14;
inline constexpr Colour ButtonFace = Base + 15;
inline constexpr Colour ButtonShadow = Base + 16;
inline constexpr Colour GrayText = Base + 17;
inline constexpr Colour ButtonText = Base + 18;
inline constexpr Colour InactiveCaptionText = Base + 19;
inline constexpr Colour ThreeDHighlight = Base + 20;
inline constexpr Colour ThreeDDarkShadow = Base + 21;
inline constexpr Colour ThreeDLight = Base + 22;
inline constexpr Colour InfoText = Base + 23;
inline constexpr Colour InfoBackground = Base + 24;
inline constexpr Colour Last = InfoBackground;
}  // namespace system_colour

constexpr bool IsSystemColour(Colour colour) { return (colour & system_colour::Base) != 0; }

// True for an RGB value (at most &HFFFFFF) or a known system colour index.
bool IsValidColour(Colour colour);
// Throws automation error 380 (invalid property value) unless IsValidColour.
void CheckColour(Colour colour);
// The RGB value to draw with: RGB values as they are, system colours from the classic desktop
// scheme of the headless platform (documented in docs/forms.md). Error 380 for an invalid colour.
Colour ResolveColour(Colour colour);

}  // namespace forms
