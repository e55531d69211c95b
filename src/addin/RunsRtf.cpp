// Conversion between runs and RTF through the RTF box's document model.
#include "addin/RunsRtf.h"

#include <cmath>

#include "automation/Utf8.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace addin {

using powerpoint::RunFormat;
using powerpoint::TextColour;
using powerpoint::TextRun;

namespace {

// Converts runs to RTF and back by way of a document that knows a format for each character.
// Writing appends each run with its format, the colour resolved to RGB; reading starts a new run
// wherever the format index changes and lays the RTF's attributes over a model format. Both
// directions need the presentation, because its colour scheme links scheme entries to RGB values.
rtfbox::CharFormat CharFormatOf(const RunFormat& f, const powerpoint::Presentation& presentation) {
    rtfbox::CharFormat c;
    c.bold = f.bold;
    c.italic = f.italic;
    c.underline = f.underline;
    c.shadow = f.shadow;
    c.emboss = f.emboss;
    c.size = f.size;
    c.offset = static_cast<float>(f.baselineOffset);
    c.fontName = f.fontName;
    c.charset = f.charset;
    c.colour = presentation.RgbOf(f.colour);
    return c;
}

// The first matching entry wins: if entries 1 and 3 have the same value, the answer is entry 1.
// RunFormatOf therefore compares with the model's colour before it comes here. A value that is not
// in the scheme stays a fixed RGB colour.
TextColour ColourOf(uint32_t rgb, const powerpoint::Presentation& presentation) {
    const auto& scheme = presentation.ColourScheme();
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        if (scheme[i] == rgb) return TextColour::FromScheme(static_cast<int>(i));
    }
    return TextColour::FromRgb(rgb);
}

RunFormat RunFormatOf(const rtfbox::CharFormat& c, const powerpoint::Presentation& presentation, const RunFormat& model) {
    RunFormat f = model;
    f.bold = c.bold;
    f.italic = c.italic;
    f.underline = c.underline;
    f.shadow = c.shadow;
    f.emboss = c.emboss;
    f.size = c.size;
    // Rounded rather than cut off, so that an offset that comes back as 29.99 gives 30 and not 29.
    f.baselineOffset = static_cast<int>(std::lround(c.offset));
    f.fontName = c.fontName;
    f.charset = c.charset;
    // An unchanged colour keeps its scheme entry even when two entries share a value.
    if (presentation.RgbOf(model.colour) == c.colour) {
        f.colour = model.colour;
    } else {
        f.colour = ColourOf(c.colour, presentation);
    }
    return f;
}

}  // namespace

std::string RtfOfRuns(const std::vector<TextRun>& runs, const powerpoint::Presentation& presentation) {
    rtfbox::Document document;
    for (const TextRun& run : runs) document.Append(run.text, CharFormatOf(run.format, presentation));
    // Without runs there is no last format to take, and the document keeps its own end format.
    if (!runs.empty()) document.SetEndFormat(CharFormatOf(runs.back().format, presentation));
    return rtfbox::WriteRtf(document, {.exchangeMode = true});
}

std::vector<TextRun> RunsOfRtf(const std::string& rtf, const powerpoint::Presentation& presentation, const RunFormat& model) {
    const rtfbox::Document document = rtfbox::ReadRtf(rtf);
    // Trailing paragraph ends are dropped however many there are: "abc\r\r" leaves 3 characters.
    // Text made only of them leaves 0 and yields no runs, which SegmentRun::SaveCurrent takes as
    // an empty target.
    std::size_t count = document.size();
    while (count > 0 && document.CodePoint(count - 1) == U'\r') --count;
    std::vector<TextRun> runs;
    uint32_t currentFormat = UINT32_MAX;
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t c = document.CodePoint(i) == U'\r' ? U'\v' : document.CodePoint(i);
        // The start value of currentFormat stands for "no format yet"; the test for empty runs
        // makes sure that the first character opens a run whatever its index, as back() below
        // needs one.
        if (document.FormatIndex(i) != currentFormat || runs.empty()) {
            currentFormat = document.FormatIndex(i);
            runs.push_back({{}, RunFormatOf(document.Format(i), presentation, model), nullptr});
        }
        runs.back().text += automation::ToUtf8(c);
    }
    return runs;
}

}  // namespace addin
