// A run's formatting: what a run states (RunProperties, every property optional) and what it
// shows once the inheritance chain and the theme are applied (RunFormat, every property known).
#pragma once
#include <optional>
#include <string>

#include "powerpoint/TextModel.h"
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
    powerpoint::Strike strike = powerpoint::Strike::None;
    powerpoint::Capitals capitals = powerpoint::Capitals::None;
    int spacing = 0;  // hundredths of a point
    int kerning = 0;  // hundredths of a point; 0 for none
    std::optional<Rgb> highlight;
    // The run's own link (a:hlinkClick), its address resolved through the part's relationships:
    // links are no part of the inheritance chain.
    powerpoint::Hyperlink link;
    powerpoint::Hyperlink hover;  // a:hlinkMouseOver, read as the link is
    bool operator==(const RunFormat&) const = default;
};

struct RunProperties {
    std::optional<std::string> latinFont, eastAsianFont, complexFont;  // may name theme fonts ("+mn-lt")
    std::optional<double> size;
    std::optional<int> baseline;
    std::optional<ColourChoice> colour;
    std::optional<bool> bold, italic, underline, shadow, emboss;
    std::optional<powerpoint::Strike> strike;
    std::optional<powerpoint::Capitals> capitals;
    std::optional<int> spacing, kerning;
    std::optional<ColourChoice> highlight;

    // Reads an a:rPr, a:defRPr or a:endParaRPr element (an empty node reads as nothing stated).
    static RunProperties Read(const XmlPart& part, pugi::xml_node properties);
    // Fills what this does not state from `below` (the next style down the chain).
    void Inherit(const RunProperties& below);
    // What the run shows: unstated properties take the presentation programs' defaults.
    RunFormat Resolve(const Theme& theme, const ColourMap& map) const;
};

}  // namespace powerpoint::pptx
