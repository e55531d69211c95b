// RTF to segments and back, through the RTF box library.
#include "corvane/RtfSegments.h"

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "automation/Conversions.h"
#include "corvane/Text.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace corvane {
namespace {

rtfbox::RtfWriteOptions ExchangeOptions() {
    rtfbox::RtfWriteOptions options;
    options.exchangeMode = true;
    return options;
}

// Attributes are added in a fixed order, so equal formats give equal strings. Each piece is one
// lowercase letter with an optional number, the form AttributePieces in Scoring.cpp splits on; a
// piece holding ':' or ';' would break RunsOfSignature. Variant 0 adds nothing: bold text is "b"
// in the first variant and "bf1" in the second.
std::string AttributesOf(const rtfbox::CharFormat& f, int variant) {
    std::string a;
    if (f.bold) a += 'b';
    if (f.italic) a += 'i';
    if (f.underline) a += 'u';
    if (f.shadow) a += 's';
    if (f.emboss) a += 'e';
    if (f.extraA) a += 'x';
    if (f.extraB) a += 'c';
    if (f.offset != 0.0f) a += "o" + automation::NumberText(static_cast<double>(f.offset));
    if (variant != 0) a += "f" + std::to_string(variant);
    return a;
}

}  // namespace

RtfSegment ReadRtfSegment(std::string_view rtf) {
    RtfSegment out;
    out.document = rtfbox::ReadRtf(rtf);
    // The text keeps a closing paragraph mark that the signature does not count, so the run
    // lengths can add up to less than the text.
    out.segment = Segment::FromText(out.document.Text(), FormatSignatureOf(out.document));
    return out;
}

std::string FormatSignatureOf(const rtfbox::Document& document) {
    using Variant = std::tuple<std::string, float, uint32_t, int16_t, std::string>;
    std::map<Variant, int> variants;
    std::string signature;
    std::string runAttributes;
    std::size_t runLength = 0;
    // Stays true while no character has attributes; then a signature such as "12:;" is returned as
    // empty. A document all in bold still gives "12:b;".
    bool uniformPlain = true;
    auto flush = [&] {
        if (runLength) signature += std::to_string(runLength) + ":" + runAttributes + ";";
    };
    // A closing paragraph mark is no part of the segment's text as matching reads it (Scoring.h).
    std::size_t end = document.size();
    while (end > 0 && IsLineBreak(document.CodePoint(end - 1))) --end;
    // Each format's attributes, worked out where the format is first met.
    std::vector<std::optional<std::string>> attributesOfFormat(document.formats().size());
    for (std::size_t i = 0; i < end; ++i) {
        std::optional<std::string>& known = attributesOfFormat[document.FormatIndex(i)];
        if (!known) {
            const rtfbox::CharFormat& f = document.Format(i);
            const Variant key{f.fontName, f.size, f.colour, f.charset, CarriedFormatting(f.carried)};
            // The map's size is read before the insertion, so new combinations are numbered 0, 1,
            // 2 and a known one keeps its number.
            known = AttributesOf(f, variants.try_emplace(key, static_cast<int>(variants.size())).first->second);
        }
        const std::string& attributes = *known;
        if (!attributes.empty()) uniformPlain = false;
        // Strings are compared, not format indices: two formats that differ only in "lang"
        // continue one run.
        if (runLength && attributes == runAttributes) {
            ++runLength;
            continue;
        }
        flush();
        runAttributes = attributes;
        runLength = 1;
    }
    flush();
    return uniformPlain ? std::string() : signature;
}

std::string CarriedFormatting(std::string_view carried) {
    std::string out;
    while (!carried.empty()) {
        const std::size_t end = carried.find(';');
        // The pair keeps its ';', and a last pair without one is taken whole, so each pass
        // shortens the text and the loop ends.
        const std::string_view pair = carried.substr(0, end == std::string_view::npos ? carried.size() : end + 1);
        carried.remove_prefix(pair.size());
        if (!pair.starts_with("lang=")) out += pair;
    }
    return out;
}

std::string RtfOfTextInFormat(const std::string& text, const rtfbox::CharFormat& format) {
    rtfbox::Document document;
    document.Append(text, format);
    document.SetEndFormat(format);
    return rtfbox::WriteRtf(document, ExchangeOptions());
}

std::string RtfOfRange(const rtfbox::Document& document, std::size_t begin, std::size_t end) {
    end = std::min(end, document.size());
    // The sizes are unsigned: without the test, a begin past the end would wrap to a huge length.
    return rtfbox::WriteRtf(document.Slice(begin, end > begin ? end - begin : 0), ExchangeOptions());
}

}  // namespace corvane
