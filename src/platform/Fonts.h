// Installed fonts of the screen and of the default printer.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Font technology bits, as the pitch-and-family byte of a font's metrics reports them.
namespace font_kind {
inline constexpr uint8_t Raster = 0, Vector = 2, TrueType = 4, Device = 8;
}

struct FontFace {
    std::string name;
    int charset = 1;       // character set number (0 ANSI, 1 default, 2 symbol, 128 Shift-JIS, ...)
    uint8_t kind = font_kind::TrueType;
};

class Fonts {
public:
    virtual ~Fonts() = default;
    // One entry per face and character set it supports.
    virtual std::vector<FontFace> ScreenFonts() = 0;
    // Fonts of the default printer; nullopt when no printer can be reached.
    virtual std::optional<std::vector<FontFace>> PrinterFonts() = 0;
    virtual std::string DefaultGuiFontName() = 0;
};

}  // namespace platform
