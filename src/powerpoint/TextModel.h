// Text as the presentation program holds it: a text frame is paragraphs, a paragraph is runs of
// text in one format. Positions and lengths count Unicode code points; a line break inside a
// paragraph is the character '\v' (vertical tab), paragraphs themselves carry no end character.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "powerpoint/Origin.h"

namespace powerpoint {

// Colours are 32-bit RGB as red + green * 256 + blue * 65536.
inline constexpr uint32_t Rgb(uint8_t red, uint8_t green, uint8_t blue) {
    return red + (uint32_t{green} << 8) + (uint32_t{blue} << 16);
}

// A run's colour: a fixed RGB value or an entry of the presentation's colour scheme.
struct TextColour {
    enum class Kind : uint8_t { Rgb, Scheme };
    Kind kind = Kind::Rgb;
    uint32_t rgb = 0;     // when Kind::Rgb
    int schemeIndex = 0;  // 0-based entry of the colour scheme, when Kind::Scheme

    static TextColour FromRgb(uint32_t rgb) { return {Kind::Rgb, rgb, 0}; }
    static TextColour FromScheme(int index) { return {Kind::Scheme, 0, index}; }
    friend bool operator==(const TextColour&, const TextColour&) = default;
};

enum class Strike : uint8_t { None, Single, Double };
enum class Capitals : uint8_t { None, Small, All };

// Where clicking a run leads. `address` is the link's target as the file states it: a web or
// mail address, or (with `external` false) a part of the presentation file such as another
// slide; a link that only acts (the next slide) has an `action` and no address.
struct Hyperlink {
    std::string address;
    bool external = true;
    std::string action;  // "ppaction://hlinksldjump" …; empty for a plain link
    std::string tip;     // the screen tip shown over the link
    bool Empty() const { return address.empty() && action.empty(); }
    friend bool operator==(const Hyperlink&, const Hyperlink&) = default;
};

struct RunFormat {
    std::string fontName = "Arial";
    int16_t charset = 0;   // font character set number (0 ANSI, 1 default, 2 symbol, ...)
    float size = 18.0f;    // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool shadow = false;
    bool emboss = false;
    int baselineOffset = 0;  // percent of the font size, -100..100: positive raised (superscript)
    TextColour colour;
    std::string language;  // language tag of the text ("en-US"); empty when not marked
    Strike strike = Strike::None;
    Capitals capitals = Capitals::None;
    int spacing = 0;  // added between characters, hundredths of a point (negative: closer)
    int kerning = 0;  // the smallest size kerned, hundredths of a point; 0 for no kerning
    bool highlighted = false;
    uint32_t highlight = 0;  // RGB behind the text, when highlighted
    Hyperlink link{};        // followed on a click; empty for no link
    Hyperlink hover{};       // followed when the pointer rests on the run; empty for none
    // The kind of field the run shows ("slidenum", "datetime1" …), its text the program's;
    // empty for text.
    std::string field{};

    friend bool operator==(const RunFormat&, const RunFormat&) = default;
};

struct TextRun {
    std::string text;  // UTF-8
    RunFormat format;
    OriginPtr origin;
};

class Paragraph {
public:
    std::vector<TextRun> runs;
    OriginPtr origin;
    bool rightToLeft = false;  // read and laid out from right to left

    std::string Text() const;
    std::size_t Length() const;  // code points
    bool IsBlank() const;        // nothing but white space
    // The runs covering [start, start + length) (clamped), cut at both ends.
    std::vector<TextRun> Slice(std::size_t start, std::size_t length) const;
    // Replaces [start, start + length) (clamped) by `replacement`; runs cut by the range keep
    // their format and origin on both sides. Adjacent empty runs are dropped.
    void Replace(std::size_t start, std::size_t length, const std::vector<TextRun>& replacement);
    // The format at a position: of the run holding the character there, else of the last run.
    RunFormat FormatAt(std::size_t position) const;
    TextRun& AddRun(std::string text, RunFormat format = {});
};

class TextFrame {
public:
    std::vector<Paragraph> paragraphs;
    OriginPtr origin;

    Paragraph& AddParagraph();
    // Adds a paragraph holding one run.
    Paragraph& AddParagraph(std::string text, RunFormat format = {});
    // Paragraphs joined by '\r'.
    std::string Text() const;
    bool HasText() const;  // some paragraph is not blank
};

}  // namespace powerpoint
