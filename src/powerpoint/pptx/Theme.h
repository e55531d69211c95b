// A theme's colour scheme and font scheme, the colour map that says which scheme colour the
// names "tx1", "bg1" … stand for, and the resolution of DrawingML colours to RGB.
#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

// Colours are 0xRRGGBB throughout this layer.
using Rgb = std::uint32_t;

// The twelve scheme colours in the order the theme lists them.
inline constexpr std::array<const char*, 12> kSchemeColourNames = {
    "dk1", "lt1", "dk2", "lt2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "hlink", "folHlink"};

// The mapped colours (through a colour map) in the order the object model's colour scheme keeps
// them.
inline constexpr std::array<const char*, 12> kMappedColourNames = {
    "bg1", "tx1", "bg2", "tx2", "accent1", "accent2", "accent3", "accent4", "accent5", "accent6", "hlink", "folHlink"};

// "RRGGBB", as DrawingML writes colours.
std::string HexOf(Rgb rgb);

struct Theme {
    std::array<Rgb, 12> colours{0x000000, 0xFFFFFF, 0x44546A, 0xE7E6E6, 0x4472C4, 0xED7D31,
                                0xA5A5A5, 0xFFC000, 0x5B9BD5, 0x70AD47, 0x0563C1, 0x954F72};
    std::string majorLatin = "Calibri Light", majorEastAsian, majorComplex;
    std::string minorLatin = "Calibri", minorEastAsian, minorComplex;

    // Reads a theme part; what it lacks keeps the defaults above.
    static Theme Read(const XmlPart& part);
    // A typeface name with the theme's "+mj-lt", "+mn-ea" … replaced by the theme's fonts.
    std::string Typeface(const std::string& name) const;
};

// "bg1" -> "lt1", "tx1" -> "dk1" …, as a master's p:clrMap says; a layout or slide may override it.
struct ColourMap {
    // The names a colour map maps, in alphabetical order, and the theme slot each stands for.
    // Every text context carries a copy, so the slots are short strings in place, not a map.
    static constexpr std::array<std::string_view, 12> kNames{"accent1", "accent2", "accent3", "accent4", "accent5", "accent6",
                                                             "bg1",     "bg2",     "folHlink", "hlink",  "tx1",     "tx2"};
    std::array<std::string, 12> slots{"accent1", "accent2", "accent3", "accent4", "accent5", "accent6",
                                      "lt1",     "lt2",     "folHlink", "hlink",  "dk1",     "dk2"};
    // Takes the attributes of a p:clrMap or a:overrideClrMapping element.
    void Apply(pugi::xml_node mapping);
    // The mapped name ("tx1") a scheme colour reference stands for: itself when it is one,
    // the name mapped to it when it names a theme slot ("dk1"); "tx1" for "phClr".
    std::string NameOf(const std::string& reference) const;
    // The theme slot a mapped name stands for; null when `name` is not one.
    const std::string* SlotOf(std::string_view name) const;
};

// A colour as DrawingML writes it: a base (RGB, scheme, system or preset colour) and the
// modifiers applied to it in order (lumMod, lumOff, tint, shade, in 1000ths of a percent).
struct ColourChoice {
    enum class Kind { Rgb, Scheme, System, Preset };
    Kind kind = Kind::Rgb;
    std::string value;
    std::vector<std::pair<std::string, int>> modifiers;
    bool operator==(const ColourChoice&) const = default;

    // Reads the colour element inside `fill` (a:solidFill or a colour's parent such as a:fontRef);
    // nothing when it holds no colour this layer knows.
    static std::optional<ColourChoice> Read(const XmlPart& part, pugi::xml_node fill);
    static ColourChoice Scheme(std::string name) { return ColourChoice{Kind::Scheme, std::move(name), {}}; }
};

Rgb ResolveColour(const ColourChoice& colour, const Theme& theme, const ColourMap& map);

}  // namespace powerpoint::pptx
