// Theme reading and colour resolution (scheme colours through the colour map, then the
// luminance, tint and shade modifiers in HSL as presentation programs apply them).
#include "powerpoint/pptx/Theme.h"

#include <cstdio>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "powerpoint/pptx/Namespaces.h"

namespace powerpoint::pptx {
namespace {

// Exactly six characters must be consumed as hexadecimal: "12G456" stops at the G and gives
// nothing, as does any other length.
std::optional<Rgb> ParseHex(std::string_view text) {
    if (text.size() != 6) return std::nullopt;
    char* end = nullptr;
    const std::string copy(text);
    const unsigned long value = std::strtoul(copy.c_str(), &end, 16);
    if (end != copy.c_str() + 6) return std::nullopt;
    return static_cast<Rgb>(value);
}

// A system colour has no RGB of its own here, so the value last saved with it in lastClr is used.
// Other elements give nothing, which lets Theme::Read go on to the next sibling.
std::optional<Rgb> ColourOfElement(const XmlPart& part, pugi::xml_node element) {
    if (part.Is(element, ns::kDrawing, "srgbClr")) return ParseHex(element.attribute("val").value());
    if (part.Is(element, ns::kDrawing, "sysClr")) return ParseHex(element.attribute("lastClr").value());
    return std::nullopt;
}

// All three lie in 0 to 1; the hue is a fraction of a full turn, not degrees.
struct Hsl {
    double h, s, l;
};

// For 4472C4 the highest channel is blue (0.769) and the lowest red (0.267), so l is 0.518, s is
// 0.502 / 0.965 = 0.520 and h is (4 - 0.359) / 6 = 0.607.
Hsl ToHsl(Rgb rgb) {
    const double r = ((rgb >> 16) & 0xFF) / 255.0, g = ((rgb >> 8) & 0xFF) / 255.0, b = (rgb & 0xFF) / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    Hsl hsl{0, 0, (high + low) / 2};
    const double d = high - low;
    // Greys have no spread between channels; they keep hue and saturation 0, and the divisions by
    // d are not reached.
    if (d > 0) {
        hsl.s = hsl.l > 0.5 ? d / (2 - high - low) : d / (high + low);
        // Hues on the magenta side of red would come out negative; adding 6 sixths keeps them
        // within one turn.
        if (high == r) hsl.h = (g - b) / d + (g < b ? 6 : 0);
        else if (high == g) hsl.h = (b - r) / d + 2;
        else hsl.h = (r - g) / d + 4;
        hsl.h /= 6;
    }
    return hsl;
}

// One channel of the colour, rising from p to q, holding, then falling back as t goes round. The
// callers shift a hue in 0 to 1 by at most a third, so a single wrap either way is enough.
double HueChannel(double p, double q, double t) {
    if (t < 0) t += 1;
    if (t > 1) t -= 1;
    if (t < 1.0 / 6) return p + (q - p) * 6 * t;
    if (t < 0.5) return q;
    if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
    return p;
}

// Rounds to the nearest step, so 0.5 becomes 128, and clamps rounding overshoot so that a channel
// cannot spill into its neighbour when shifted.
int Channel(double value) { return std::clamp(static_cast<int>(std::lround(value * 255)), 0, 255); }

Rgb FromHsl(Hsl hsl) {
    double r = hsl.l, g = hsl.l, b = hsl.l;
    if (hsl.s > 0) {
        const double q = hsl.l < 0.5 ? hsl.l * (1 + hsl.s) : hsl.l + hsl.s - hsl.l * hsl.s;
        const double p = 2 * hsl.l - q;
        r = HueChannel(p, q, hsl.h + 1.0 / 3);
        g = HueChannel(p, q, hsl.h);
        b = HueChannel(p, q, hsl.h - 1.0 / 3);
    }
    return static_cast<Rgb>(Channel(r) << 16 | Channel(g) << 8 | Channel(b));
}

// The operation is a plain function pointer, so only lambdas without captures fit; the amount is
// passed along for that reason.
Rgb PerChannel(Rgb rgb, double (*op)(double, double), double amount) {
    auto apply = [&](int shift) { return Channel(op(((rgb >> shift) & 0xFF) / 255.0, amount)) << shift; };
    return static_cast<Rgb>(apply(16) | apply(8) | apply(0));
}

// The value is in 1000ths of a percent, so 100000 is 1.0. lumMod 50000 turns 808080 into 404040;
// tint 40000 turns black into 999999 (0 * 0.4 + 0.6); shade 50000 turns white into 808080.
Rgb Modify(Rgb rgb, const std::string& modifier, int value) {
    const double amount = value / 100000.0;
    if (modifier == "lumMod" || modifier == "lumOff") {
        Hsl hsl = ToHsl(rgb);
        // An offset can carry the lightness past white, and FromHsl expects it in 0 to 1.
        hsl.l = std::clamp(modifier == "lumMod" ? hsl.l * amount : hsl.l + amount, 0.0, 1.0);
        return FromHsl(hsl);
    }
    if (modifier == "tint") return PerChannel(rgb, [](double c, double a) { return c * a + (1 - a); }, amount);
    if (modifier == "shade") return PerChannel(rgb, [](double c, double a) { return c * a; }, amount);
    return rgb;  // alpha and the rarer modifiers do not change the colour a run shows in
}

// The preset colours a text is likely to name; others read as black.
Rgb PresetColour(std::string_view name) {
    static const std::map<std::string, Rgb, std::less<>> presets = {
        {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000},    {"green", 0x008000}, {"lime", 0x00FF00},
        {"blue", 0x0000FF},  {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF}, {"magenta", 0xFF00FF}, {"gray", 0x808080},
        {"grey", 0x808080},  {"darkGray", 0xA9A9A9}, {"lightGray", 0xD3D3D3}, {"orange", 0xFFA500}, {"navy", 0x000080}};
    // The transparent comparator lets the string view be looked up without building a string.
    // Names match case-sensitively.
    auto it = presets.find(name);
    return it == presets.end() ? 0x000000 : it->second;
}

}  // namespace

std::string HexOf(Rgb rgb) {
    // Six digits and the terminator fit because the mask drops anything above the low 24 bits.
    char text[8];
    std::snprintf(text, sizeof text, "%06X", rgb & 0xFFFFFFu);
    return text;
}

Theme Theme::Read(const XmlPart& part) {
    Theme theme;
    pugi::xml_node elements = part.Child(part.Root(), ns::kDrawing, "themeElements");
    if (pugi::xml_node scheme = part.Child(elements, ns::kDrawing, "clrScheme")) {
        // The index ties each name to its place in theme.colours, so both arrays must keep the
        // same order.
        for (std::size_t i = 0; i < kSchemeColourNames.size(); ++i) {
            pugi::xml_node slot = part.Child(scheme, ns::kDrawing, kSchemeColourNames[i]);
            for (pugi::xml_node colour = slot.first_child(); colour; colour = colour.next_sibling()) {
                // The parser keeps whitespace and comments as nodes, so the walk passes over them
                // to the first readable colour. A slot without one keeps its default.
                if (auto rgb = ColourOfElement(part, colour)) {
                    theme.colours[i] = *rgb;
                    break;
                }
            }
        }
    }
    if (pugi::xml_node fonts = part.Child(elements, ns::kDrawing, "fontScheme")) {
        auto readFonts = [&](const char* which, std::string& latin, std::string& eastAsian, std::string& complex) {
            pugi::xml_node set = part.Child(fonts, ns::kDrawing, which);
            if (!set) return;
            latin = part.Child(set, ns::kDrawing, "latin").attribute("typeface").value();
            eastAsian = part.Child(set, ns::kDrawing, "ea").attribute("typeface").value();
            complex = part.Child(set, ns::kDrawing, "cs").attribute("typeface").value();
        };
        readFonts("majorFont", theme.majorLatin, theme.majorEastAsian, theme.majorComplex);
        readFonts("minorFont", theme.minorLatin, theme.minorEastAsian, theme.minorComplex);
    }
    return theme;
}

// A theme reference is six characters: '+', two for the font set, '-', two for the script.
// "+mn-ea" gives minorEastAsian. Names of another shape, or with another script, come back
// unchanged.
std::string Theme::Typeface(const std::string& name) const {
    if (name.size() != 6 || name[0] != '+') return name;
    const bool major = name.compare(1, 2, "mj") == 0;
    const std::string script = name.substr(4);
    if (script == "lt") return major ? majorLatin : minorLatin;
    if (script == "ea") return major ? majorEastAsian : minorEastAsian;
    if (script == "cs") return major ? majorComplex : minorComplex;
    return name;
}

// The pointer leads into this map's own slots, so it must not outlive the map, and a later Apply
// changes what it shows.
const std::string* ColourMap::SlotOf(std::string_view name) const {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return &slots[i];
    }
    return nullptr;
}

// Names the element does not mention keep their current slot, so an override can be applied on top
// of a master's map. Attributes that are not mapped names are ignored.
void ColourMap::Apply(pugi::xml_node element) {
    for (pugi::xml_attribute attribute : element.attributes()) {
        for (std::size_t i = 0; i < kNames.size(); ++i) {
            if (kNames[i] == attribute.name()) slots[i] = attribute.value();
        }
    }
}

// Mapped names are tried before slots, so "accent1" stays itself wherever it is mapped. With the
// default map "dk1" gives "tx1". If several names share a slot, the first in kNames order is
// taken; an unknown reference gives an empty string.
std::string ColourMap::NameOf(const std::string& reference) const {
    if (reference == "phClr") return "tx1";
    if (SlotOf(reference) != nullptr) return reference;
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (slots[i] == reference) return std::string(kNames[i]);
    }
    return {};
}

// Takes the first colour element it knows, passing over text nodes and unknown elements. Modifiers
// are kept in document order, as ResolveColour applies them one after another.
std::optional<ColourChoice> ColourChoice::Read(const XmlPart& part, pugi::xml_node fill) {
    for (pugi::xml_node element = fill.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        ColourChoice choice;
        if (part.Is(element, ns::kDrawing, "srgbClr")) {
            choice.kind = Kind::Rgb;
            choice.value = element.attribute("val").value();
        } else if (part.Is(element, ns::kDrawing, "schemeClr")) {
            choice.kind = Kind::Scheme;
            choice.value = element.attribute("val").value();
        } else if (part.Is(element, ns::kDrawing, "sysClr")) {
            choice.kind = Kind::System;
            choice.value = element.attribute("lastClr").value();
        } else if (part.Is(element, ns::kDrawing, "prstClr")) {
            choice.kind = Kind::Preset;
            choice.value = element.attribute("val").value();
        } else {
            continue;
        }
        for (pugi::xml_node modifier = element.first_child(); modifier; modifier = modifier.next_sibling()) {
            if (modifier.type() != pugi::node_element) continue;
            const std::string_view name = modifier.name();
            const std::size_t colon = name.find(':');
            // Only the local name is stored, "a:lumMod" as "lumMod", so that Modify can compare it
            // whatever prefix the part uses.
            choice.modifiers.emplace_back(std::string(colon == std::string_view::npos ? name : name.substr(colon + 1)),
                                        modifier.attribute("val").as_int());
        }
        return choice;
    }
    return std::nullopt;
}

// Unreadable hex, unknown presets and unknown scheme names all start from black, and the modifiers
// still apply to that.
Rgb ResolveColour(const ColourChoice& colour, const Theme& theme, const ColourMap& map) {
    Rgb rgb = 0;
    switch (colour.kind) {
    case ColourChoice::Kind::Rgb:
    case ColourChoice::Kind::System:
        rgb = ParseHex(colour.value).value_or(0);
        break;
    case ColourChoice::Kind::Preset:
        rgb = PresetColour(colour.value);
        break;
    case ColourChoice::Kind::Scheme: {
        // "phClr" stands for the colour of the style that refers to it; text takes it as tx1.
        std::string name = colour.value == "phClr" ? "tx1" : colour.value;
        // The map is consulted once: "tx1" becomes "dk1" by default, while a name that is already
        // a slot, such as "dk1", is not in the map and goes straight to the theme.
        if (const std::string* slot = map.SlotOf(name)) name = *slot;
        for (std::size_t i = 0; i < kSchemeColourNames.size(); ++i) {
            if (name == kSchemeColourNames[i]) rgb = theme.colours[i];
        }
        break;
    }
    }
    // Order matters: on black, lumMod 50000 then lumOff 50000 gives 808080, the reverse 404040.
    // Each step rounds to 8-bit channels before the next.
    for (const auto& [modifier, value] : colour.modifiers) rgb = Modify(rgb, modifier, value);
    return rgb;
}

}  // namespace powerpoint::pptx
