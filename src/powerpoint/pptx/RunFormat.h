// A run's formatting: what a run states (RunProperties, every property optional) and what it
// shows once the inheritance chain and the theme are applied (RunFormat, every property known).
#pragma once
#include <optional>
#include <string>

#include "powerpoint/pptx/Theme.h"
#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

struct RunFormat {
    std::string latinFont, eastAsianFont, complexFont;
    double size = 18;    // points
    int baseline = 0;    // percent of the font size; above 0 raised, below 0 lowered
    Rgb colour = 0;
    // The scheme colour the run names ("tx1", "accent2" …) when it names one without changing
    // it; empty for a fixed colour.
    std::string schemeColour;
    bool bold = false, italic = false, underline = false, shadow = false, emboss = false;
    bool operator==(const RunFormat&) const = default;
};

struct RunProperties {
    std::optional<std::string> latinFont, eastAsianFont, complexFont;  // may name theme fonts ("+mn-lt")
    std::optional<double> size;
    std::optional<int> baseline;
    std::optional<ColourChoice> colour;
    std::optional<bool> bold, italic, underline, shadow, emboss;

    // Reads an a:rPr, a:defRPr or a:endParaRPr element (an empty node reads as nothing stated).
    static RunProperties Read(const XmlPart& part, pugi::xml_node properties);
    // Fills what this does not state from `below` (the next style down the chain).
    void Inherit(const RunProperties& below);
    // What the run shows: unstated properties take the presentation programs' defaults.
    RunFormat Resolve(const Theme& theme, const ColourMap& map) const;
};

}  // namespace powerpoint::pptx
