// Run formats and runs between the deck and the object model.
#include "powerpoint/pptx/PptxOrigins.h"


namespace powerpoint::pptx {

// A deck colour keeps red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7; the casts cut
// each shifted value down to its own byte.
uint32_t ToModelRgb(Rgb rgb) { return powerpoint::Rgb(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)); }
// Swaps the outer bytes and leaves green in place, so 0x0080FF becomes 0xFF8000; anything above
// bit 23 is dropped.
Rgb ToDeckRgb(uint32_t rgb) { return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF); }

std::string ItemTagName(int item, const std::string& name) { return std::to_string(item) + "|" + name; }

// Undoes ItemTagName: "2|a|b" gives {2, "a|b"}, since only the first bar splits. A name without a
// purely numeric prefix comes back whole with item 0, which FillShape takes as a tag of the shape
// itself.
std::pair<int, std::string> SplitItemTagName(const std::string& name) {
    const std::size_t bar = name.find('|');
    // At most six digits may stand before the bar, which keeps std::stoi within the range of int.
    if (bar == std::string::npos || bar == 0 || bar > 6 || name.find_first_not_of("0123456789") != bar) return {0, name};
    return {std::stoi(name.substr(0, bar)), name.substr(bar + 1)};
}

powerpoint::RunFormat ToModelFormat(const RunFormat& format) {
    powerpoint::RunFormat model;
    model.fontName = !format.latinFont.empty() ? format.latinFont : format.eastAsianFont;
    model.size = static_cast<float>(format.size);
    model.bold = format.bold;
    model.italic = format.italic;
    model.underline = format.underline;
    model.shadow = format.shadow;
    model.emboss = format.emboss;
    model.baselineOffset = format.baseline;
    model.strike = format.strike;
    model.capitals = format.capitals;
    model.spacing = format.spacing;
    model.kerning = format.kerning;
    model.highlighted = format.highlight.has_value();
    // The 0 here is also a valid colour, so highlighted must be read first to tell no highlight
    // from a black one.
    model.highlight = format.highlight ? ToModelRgb(*format.highlight) : 0;
    model.link = format.link;
    model.hover = format.hover;
    model.colour = TextColour::FromRgb(ToModelRgb(format.colour));
    // A scheme name found in the table replaces the RGB colour set above, and its position becomes
    // the index that ToDeckFormat looks up again. An unlisted name leaves the RGB colour standing.
    for (std::size_t i = 0; i < kMappedColourNames.size(); ++i) {
        if (format.schemeColour == kMappedColourNames[i]) model.colour = TextColour::FromScheme(static_cast<int>(i));
    }
    return model;
}

RunFormat ToDeckFormat(const powerpoint::RunFormat& model, const RunFormat& reference, const DeckPlace& place) {
    // Starting from the reference keeps what the model does not carry, such as the East Asian
    // font.
    RunFormat format = reference;
    // Compares with the name the model would show for the reference, so an unchanged East Asian
    // fallback is not written into the Latin font.
    if (model.fontName != ToModelFormat(reference).fontName) format.latinFont = model.fontName;
    format.size = model.size;
    format.bold = model.bold;
    format.italic = model.italic;
    format.underline = model.underline;
    format.shadow = model.shadow;
    format.emboss = model.emboss;
    format.baseline = model.baselineOffset;
    format.strike = model.strike;
    format.capitals = model.capitals;
    format.spacing = model.spacing;
    format.kerning = model.kerning;
    format.highlight = model.highlighted ? std::optional<Rgb>(ToDeckRgb(model.highlight)) : std::nullopt;
    format.link = model.link;
    format.hover = model.hover;
    if (model.colour.kind == TextColour::Kind::Scheme && model.colour.schemeIndex >= 0 &&
        static_cast<std::size_t>(model.colour.schemeIndex) < kMappedColourNames.size()) {
        const std::size_t index = static_cast<std::size_t>(model.colour.schemeIndex);
        format.schemeColour = kMappedColourNames[index];
        format.colour = Deck::SchemeColour(place, index);
    } else {
        // A scheme name left over from the reference would win over the new RGB colour when
        // ToModelFormat next reads this format.
        format.schemeColour.clear();
        format.colour = ToDeckRgb(model.colour.rgb);
    }
    return format;
}

namespace {

// A run's own language only: a run that states none is written back stating none.
std::string LanguageOf(const TextRun& run, const TextParagraph&) { return run.language; }

}  // namespace

std::string FieldKindOf(const TextRun& field) {
    const std::string kind = field.node.attribute("type").value();
    return kind.empty() ? "field" : kind;
}

// Neighbouring texts of equal format become one model run, while fields and other special runs
// stay single, each with an origin holding its deck run.
std::vector<powerpoint::TextRun> ToModelRuns(const TextParagraph& paragraph, const std::shared_ptr<Deck>& deck) {
    std::vector<powerpoint::TextRun> runs;
    bool lastJoins = false;  // whether the last model run may take the next text
    for (const TextRun& run : paragraph.runs) {
        if (run.kind == RunKind::Field || run.kind == RunKind::Other) {
            auto origin = std::make_shared<KeptRunOrigin>();
            origin->deck = deck;
            origin->run = run;
            powerpoint::RunFormat format = ToModelFormat(run.format);
            format.language = LanguageOf(run, paragraph);
            if (run.kind == RunKind::Field) format.field = FieldKindOf(run);
            runs.push_back(powerpoint::TextRun{run.text, format, origin});
            lastJoins = false;
            continue;
        }
        // A line break shows no glyph, so its own properties (often another colour than its
        // neighbours') are nothing anyone sees: it goes with the text before it.
        if (lastJoins && run.kind == RunKind::LineBreak) {
            runs.back().text += run.text;
            continue;
        }
        // A line break also gets here when it comes first or follows a kept run, and then starts a
        // run of its own.
        powerpoint::RunFormat format = ToModelFormat(run.format);
        format.language = LanguageOf(run, paragraph);
        // lastJoins is true only after a push, so runs.back() exists whenever it is read.
        if (lastJoins && runs.back().format == format) {
            runs.back().text += run.text;
            continue;
        }
        runs.push_back(powerpoint::TextRun{run.text, format, nullptr});
        lastJoins = true;
    }
    return runs;
}

}  // namespace powerpoint::pptx
