// The character attributes a box item carries, as plain values.
#pragma once
#include <cstdint>
#include <string>

namespace rtfbox {

// Attribute limits: a size lies in (0, kMaxSizePoints], an offset in [-100, 100] percent, a
// colour in 0..0xFFFFFF.
inline constexpr float kMaxSizePoints = 1638.0f;
inline constexpr float kMaxOffsetPercent = 100.0f;
inline constexpr uint32_t kMaxColour = 0xFFFFFF;
inline constexpr std::size_t kMaxCarriedBytes = 16384;

struct CharFormat {
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool shadow = false;
    bool emboss = false;
    bool extraA = false;  // strikethrough
    bool extraB = false;  // all capitals
    float size = 12.0f;   // points
    float offset = 0.0f;  // baseline offset in percent of the font size: positive raised, -100..100
    std::string fontName = "Arial";
    int16_t charset = 0;  // font character set number (0 ANSI, 1 default, 2 symbol, 128 Shift-JIS, ...)
    uint32_t colour = 0;  // RGB as red + green * 256 + blue * 65536
    // What the box's owner keeps with the characters and the box neither shows nor reads
    // (where a character's text came from); printable ASCII, at most kMaxCarriedBytes. Editing
    // keeps it with the characters as it keeps every other attribute.
    std::string carried{};

    friend bool operator==(const CharFormat&, const CharFormat&) = default;
};

}  // namespace rtfbox
