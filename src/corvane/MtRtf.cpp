// Formatting codes for machine translation from RTF, and back.
#include "corvane/MtRtf.h"

#include <cstdlib>

#include "automation/Utf8.h"
#include "corvane/RtfSegments.h"

namespace corvane {
namespace {

// Carries formatting through translation by numbering it. MtSourceOfRtf cuts the text into runs of
// one format and wraps each run that is not in the first format in a Begin and End pair, whose "i"
// is the run's place in stretchFormats, counted from 1. RtfOfSuggestion walks the translated
// pieces and finds the format again by that number, so a suggestion must be given together with
// the MtRtfSource it was made from.
std::string PairIdOf(const InlineTag& tag) {
    for (const auto& [name, value] : tag.attributes)
        if (name == "i") return value;
    return {};
}

}  // namespace

MtRtfSource MtSourceOfRtf(std::string_view rtf) {
    MtRtfSource source;
    source.document = ReadRtfSegment(rtf).document;
    const rtfbox::Document& document = source.document;
    std::size_t size = document.size();
    // The closing line ends are the box's, not the segment's.
    while (size > 0 && (document.CodePoint(size - 1) == U'\r' || document.CodePoint(size - 1) == U'\n')) --size;
    if (size == 0) return source;
    source.baseFormat = document.FormatIndex(0);
    std::size_t at = 0;
    while (at < size) {
        const uint32_t format = document.FormatIndex(at);
        std::size_t end = at;
        while (end < size && document.FormatIndex(end) == format) ++end;
        const std::string text = document.TextOf(at, end - at);
        if (format == source.baseFormat) {
            source.segment.AppendText(text);
        } else {
            // Each run gets a number of its own, even when its format came up before: plain, bold,
            // plain, bold gives pairs 1 and 2, both with the bold format.
            source.stretchFormats.push_back(format);
            const std::string id = std::to_string(source.stretchFormats.size());
            source.segment.AppendTag({TagKind::Begin, {{"i", id}}, {}});
            source.segment.AppendText(text);
            source.segment.AppendTag({TagKind::End, {{"i", id}}, {}});
        }
        at = end;
    }
    return source;
}

std::string RtfOfSuggestion(const MtRtfSource& source, const Segment& suggestion) {
    rtfbox::Document out;
    const rtfbox::FormatTable& formats = source.document.formats();
    // The formats now open, innermost last. The base format at the bottom is never popped, so
    // back() is always valid.
    std::vector<uint32_t> open{source.baseFormat};
    for (const SegmentPiece& piece : suggestion.pieces()) {
        if (!piece.isTag) {
            if (formats.size() > open.back()) out.Append(piece.text, formats[open.back()]);
            else out.Append(piece.text, {});
            continue;
        }
        // A missing or non-numeric "i" becomes 0, and as numbers start at 1, such a Begin opens no
        // format.
        const std::size_t id = static_cast<std::size_t>(std::atoi(PairIdOf(piece.tag).c_str()));
        if (piece.tag.kind == TagKind::Begin && id >= 1 && id <= source.stretchFormats.size())
            open.push_back(source.stretchFormats[id - 1]);
        else if (piece.tag.kind == TagKind::End && open.size() > 1)
            open.pop_back();
    }
    return RtfOfRange(out, 0, out.size());
}

}  // namespace corvane
