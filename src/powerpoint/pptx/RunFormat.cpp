// Reading run properties and resolving them against the theme.
#include "powerpoint/pptx/RunFormat.h"

#include <cstdlib>

#include "powerpoint/pptx/Namespaces.h"

namespace powerpoint::pptx {
namespace {

// Keeps three states apart: an absent attribute gives nullopt, so Inherit can fill the property
// from further down the chain, while b="0" gives a stated false that blocks inheritance. A present
// value other than "1", "true" or "on" counts as false.
std::optional<bool> BoolAttribute(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    const std::string_view value = attribute.value();
    return value == "1" || value == "true" || value == "on";
}

// Fills a gap and never overwrites. The test is whether the optional is engaged, not what it
// holds, so a stated false or 0 survives a true or non-zero value below it.
template <typename T>
void Take(std::optional<T>& mine, const std::optional<T>& below) {
    if (!mine && below) mine = below;
}

// A fill element among the run properties' children: a solid fill gives the colour; any other
// fill (gradient, picture, pattern, none) shows no single colour, so the chain is not consulted.
bool ReadFill(const XmlPart& part, pugi::xml_node child, std::optional<ColourChoice>& colour) {
    // True tells Read that the child was a fill and needs no further matching. It does not promise
    // that `colour` was set: a choice that could not be read leaves it empty, and Inherit may then
    // fill it.
    if (part.Is(child, ns::kDrawing, "solidFill")) {
        colour = ColourChoice::Read(part, child);
        return true;
    }
    if (part.Is(child, ns::kDrawing, "gradFill")) {
        // A gradient is represented by its first stop that yields a colour; later stops are
        // ignored. The gradient itself stays in the XML, and is replaced only when Patch is asked
        // for another colour.
        for (pugi::xml_node stop : part.Child(child, ns::kDrawing, "gsLst").children()) {
            colour = ColourChoice::Read(part, stop);
            if (colour) break;
        }
        return true;
    }
    return false;
}

// A missing attribute is unstated, whereas "noStrike" or an unknown value is a stated None that
// overrides a struck-through style below.
std::optional<powerpoint::Strike> StrikeOf(pugi::xml_node node) {
    pugi::xml_attribute attribute = node.attribute("strike");
    if (!attribute) return std::nullopt;
    const std::string_view value = attribute.value();
    if (value == "sngStrike") return powerpoint::Strike::Single;
    if (value == "dblStrike") return powerpoint::Strike::Double;
    return powerpoint::Strike::None;
}

// Follows the rule of StrikeOf: absent means unstated, and a present value other than "small" or
// "all" is a stated None.
std::optional<powerpoint::Capitals> CapitalsOf(pugi::xml_node node) {
    pugi::xml_attribute attribute = node.attribute("cap");
    if (!attribute) return std::nullopt;
    const std::string_view value = attribute.value();
    if (value == "small") return powerpoint::Capitals::Small;
    if (value == "all") return powerpoint::Capitals::All;
    return powerpoint::Capitals::None;
}

// Absent and zero differ here: spc="0" is a stated 0 that stops an inherited spacing from showing
// through.
std::optional<int> IntAttribute(pugi::xml_node node, const char* name) {
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return std::nullopt;
    return attribute.as_int();
}

}  // namespace

// Collects what this one element states, without looking at styles or theme, and converts file
// units to those of RunFormat. A new property has to be added here, in Inherit and in Resolve, and
// in TextBody.cpp's Patch if it is to be written back.
RunProperties RunProperties::Read(const XmlPart& part, pugi::xml_node properties) {
    RunProperties run;
    if (!properties) return run;
    // The file counts in hundredths of a point, so sz="1050" becomes 10.5; dividing by 100.0
    // rather than 100 keeps the half point.
    if (pugi::xml_attribute size = properties.attribute("sz")) run.size = size.as_int() / 100.0;
    // Thousandths of a percent become whole percent by integer division: 30000 gives 30, -25000
    // gives -25, and 30500 also gives 30.
    if (pugi::xml_attribute baseline = properties.attribute("baseline")) run.baseline = baseline.as_int() / 1000;
    run.bold = BoolAttribute(properties, "b");
    run.italic = BoolAttribute(properties, "i");
    // The kind of line is not kept: "sng" and "dbl" both read as true, and "none" as a stated
    // false.
    if (pugi::xml_attribute underline = properties.attribute("u")) run.underline = std::string_view(underline.value()) != "none";
    run.strike = StrikeOf(properties);
    run.capitals = CapitalsOf(properties);
    run.spacing = IntAttribute(properties, "spc");
    run.kerning = IntAttribute(properties, "kern");
    for (pugi::xml_node child = properties.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        if (ReadFill(part, child, run.colour)) continue;
        // These branches state a property as soon as its element is present. An effectLst without
        // outerShdw therefore states shadow = false, which is how SetShadow in TextBody.cpp
        // switches off an inherited shadow; with no effectLst at all the shadow stays unstated.
        if (part.Is(child, ns::kDrawing, "latin")) run.latinFont = child.attribute("typeface").value();
        else if (part.Is(child, ns::kDrawing, "ea")) run.eastAsianFont = child.attribute("typeface").value();
        else if (part.Is(child, ns::kDrawing, "cs")) run.complexFont = child.attribute("typeface").value();
        else if (part.Is(child, ns::kDrawing, "highlight")) run.highlight = ColourChoice::Read(part, child);
        else if (part.Is(child, ns::kDrawing, "effectLst")) run.shadow = static_cast<bool>(part.Child(child, ns::kDrawing, "outerShdw"));
        else if (part.Is(child, ns::kDrawing, "extLst")) {
            // Emboss is kept in an extension recognised by its uri. The mark is matched by the
            // last six letters of its name, so the namespace prefix in use does not matter, and a
            // mark without "val" means true.
            for (pugi::xml_node ext : child.children()) {
                if (std::string_view(ext.attribute("uri").value()) != ns::kPelorinExtensionUri) continue;
                for (pugi::xml_node mark : ext.children()) {
                    const std::string_view name = mark.name();
                    if (name.size() >= 6 && name.substr(name.size() - 6) == "emboss") run.emboss = BoolAttribute(mark, "val").value_or(true);
                }
            }
        }
    }
    return run;
}

// Call it from the nearest style outwards, because the first value stated wins. A run with size 24
// and no bold, over a style with size 18 and bold true, ends up as 24 and bold.
void RunProperties::Inherit(const RunProperties& below) {
    Take(latinFont, below.latinFont);
    Take(eastAsianFont, below.eastAsianFont);
    Take(complexFont, below.complexFont);
    Take(size, below.size);
    Take(baseline, below.baseline);
    Take(colour, below.colour);
    Take(bold, below.bold);
    Take(italic, below.italic);
    Take(underline, below.underline);
    Take(shadow, below.shadow);
    Take(emboss, below.emboss);
    Take(strike, below.strike);
    Take(capitals, below.capitals);
    Take(spacing, below.spacing);
    Take(kerning, below.kerning);
    Take(highlight, below.highlight);
}

// Call this after the Inherit calls, since whatever is still unstated gets a fixed default here.
// Links are left empty: they are not part of RunProperties, and FormatOf in TextBody.cpp adds
// them.
RunFormat RunProperties::Resolve(const Theme& theme, const ColourMap& map) const {
    RunFormat format;
    // Defaults go through theme.Typeface as well, so an unstated font follows the theme's minor
    // font instead of a fixed name.
    format.latinFont = theme.Typeface(latinFont.value_or("+mn-lt"));
    format.eastAsianFont = theme.Typeface(eastAsianFont.value_or("+mn-ea"));
    format.complexFont = theme.Typeface(complexFont.value_or("+mn-cs"));
    format.size = size.value_or(18);
    format.baseline = baseline.value_or(0);
    const ColourChoice choice = colour.value_or(ColourChoice::Scheme("tx1"));
    format.colour = ResolveColour(choice, theme, map);
    // The scheme name is kept only for an unmodified scheme colour. With modifiers the name alone
    // would no longer describe the colour shown, so just the resolved RGB value is given.
    if (choice.kind == ColourChoice::Kind::Scheme && choice.modifiers.empty()) format.schemeColour = map.NameOf(choice.value);
    format.bold = bold.value_or(false);
    format.italic = italic.value_or(false);
    format.underline = underline.value_or(false);
    format.shadow = shadow.value_or(false);
    format.emboss = emboss.value_or(false);
    format.strike = strike.value_or(powerpoint::Strike::None);
    format.capitals = capitals.value_or(powerpoint::Capitals::None);
    format.spacing = spacing.value_or(0);
    format.kerning = kerning.value_or(0);
    if (highlight) format.highlight = ResolveColour(*highlight, theme, map);
    return format;
}

}  // namespace powerpoint::pptx
