// A match's RTF: the unit's own, or its text in the searched segment's formatting.
#include "corvane/MatchRtf.h"

#include <algorithm>
#include <map>
#include <optional>

#include "automation/Utf8.h"
#include "corvane/RtfSegments.h"
#include "corvane/Text.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace corvane {
namespace {

// The items of a segment that count: a closing paragraph mark is no part of its text.
std::size_t TextEnd(const rtfbox::Document& document) {
    std::size_t end = document.size();
    while (end > 0 && IsLineBreak(document.CodePoint(end - 1))) --end;
    return end;
}

bool IsVisible(char32_t c) { return ClassOf(c) != CharClass::Space && !IsLineBreak(c); }

std::optional<uint32_t> DominantFormatIndex(const rtfbox::Document& document) {
    std::map<uint32_t, std::size_t> counts;
    std::vector<uint32_t> order;  // formats by first visible use, so that ties go to the first
    for (std::size_t i = 0, end = TextEnd(document); i < end; ++i) {
        if (!IsVisible(document.CodePoint(i))) continue;
        if (counts[document.FormatIndex(i)]++ == 0) order.push_back(document.FormatIndex(i));
    }
    if (order.empty()) return std::nullopt;
    return *std::max_element(order.begin(), order.end(),
                             [&](uint32_t a, uint32_t b) { return counts[a] < counts[b]; });
}

// The segment's runs in another format than the dominant one, in text order: a run is the
// longest stretch of one format, blanks between two stretches of one format included; runs of
// blanks alone do not count.
std::vector<uint32_t> FormattedRuns(const rtfbox::Document& document, uint32_t dominant) {
    std::vector<uint32_t> runs;
    std::optional<uint32_t> current;
    for (std::size_t i = 0, end = TextEnd(document); i < end; ++i) {
        if (!IsVisible(document.CodePoint(i))) continue;
        const uint32_t format = document.FormatIndex(i);
        if (current == format) continue;
        current = format;
        if (format != dominant) runs.push_back(format);
    }
    return runs;
}

std::string AttributeValue(const InlineTag& tag, std::string_view name) {
    for (const auto& [key, value] : tag.attributes)
        if (key == name) return value;
    return {};
}

bool OpensPair(const InlineTag& tag) { return tag.kind == TagKind::Begin || tag.kind == TagKind::HighlightBegin; }
bool ClosesPair(const InlineTag& tag) { return tag.kind == TagKind::End || tag.kind == TagKind::HighlightEnd; }

// Each paired code of a segment, by the name that pairs it with the other side: a <bpt>/<ept>
// pair by its "i", a highlight by its place among the highlights.
class PairNames {
public:
    std::string Open(const InlineTag& tag) {
        if (tag.kind == TagKind::HighlightBegin) {
            highlights_.push_back("hi" + std::to_string(highlightCount_++));
            return highlights_.back();
        }
        return "i" + AttributeValue(tag, "i");
    }
    std::string Close(const InlineTag& tag) {
        if (tag.kind != TagKind::HighlightEnd) return "i" + AttributeValue(tag, "i");
        if (highlights_.empty()) return {};
        std::string name = highlights_.back();
        highlights_.pop_back();
        return name;
    }

private:
    std::vector<std::string> highlights_;
    int highlightCount_ = 0;
};

std::vector<std::string> PairsInOrder(const Segment& segment) {
    PairNames names;
    std::vector<std::string> pairs;
    for (const SegmentPiece& piece : segment.pieces()) {
        if (!piece.isTag) continue;
        if (OpensPair(piece.tag)) pairs.push_back(names.Open(piece.tag));
        else if (ClosesPair(piece.tag)) names.Close(piece.tag);
    }
    return pairs;
}

// Whether the visible characters carry more than one formatting in their carried texts.
bool CarriedTextDiffersWithin(const rtfbox::Document& document) {
    std::optional<std::string> first;
    for (std::size_t i = 0, end = TextEnd(document); i < end; ++i) {
        if (!IsVisible(document.CodePoint(i))) continue;
        std::string carried = CarriedFormatting(document.Format(i).carried);
        if (!first) first = std::move(carried);
        else if (carried != *first) return true;
    }
    return false;
}

}  // namespace

bool CarriesOwnFormatting(const SegmentRecord& record) {
    const std::size_t start = record.rtf.find_first_not_of(" \t\r\n");
    const bool isRtf = start != std::string::npos && record.rtf.compare(start, 5, "{\\rtf") == 0;
    if (!isRtf) return false;
    if (!FormattingWithinSegment(SegmentOf(record)).empty()) return true;
    // The matching signature leaves out what the box's owner keeps with the characters (a link
    // on some words): where that differs inside the unit, the unit's runs are its own too.
    return CarriedTextDiffersWithin(rtfbox::ReadRtf(record.rtf));
}

rtfbox::CharFormat DominantFormat(const rtfbox::Document& document) {
    const std::optional<uint32_t> dominant = DominantFormatIndex(document);
    return dominant ? document.formats()[*dominant] : document.EndFormat();
}

rtfbox::Document TargetInSegmentFormat(const Segment& unitSource, const Segment& unitTarget,
                                       const rtfbox::Document& segment) {
    const rtfbox::CharFormat base = DominantFormat(segment);
    // The segment's formatted runs give their formats to the unit's paired codes, in order,
    // when there are as many of each; the unit's source says which pair is which, or, when it
    // has none, the order of the target's own.
    std::map<std::string, rtfbox::CharFormat> formatOfPair;
    if (const std::optional<uint32_t> dominant = DominantFormatIndex(segment)) {
        const std::vector<uint32_t> runs = FormattedRuns(segment, *dominant);
        std::vector<std::string> pairs = PairsInOrder(unitSource);
        if (pairs.empty()) pairs = PairsInOrder(unitTarget);
        if (!runs.empty() && runs.size() == pairs.size())
            for (std::size_t k = 0; k < runs.size(); ++k) formatOfPair.emplace(pairs[k], segment.formats()[runs[k]]);
    }
    rtfbox::Document document;
    PairNames names;
    std::vector<std::string> open;
    for (const SegmentPiece& piece : unitTarget.pieces()) {
        if (piece.isTag) {
            if (OpensPair(piece.tag)) {
                open.push_back(names.Open(piece.tag));
            } else if (ClosesPair(piece.tag)) {
                const std::string name = names.Close(piece.tag);
                const auto at = std::find(open.rbegin(), open.rend(), name);
                if (at != open.rend()) open.erase(std::next(at).base());
            }
            continue;
        }
        const rtfbox::CharFormat* format = &base;
        for (auto name = open.rbegin(); name != open.rend(); ++name) {
            if (const auto found = formatOfPair.find(*name); found != formatOfPair.end()) {
                format = &found->second;
                break;
            }
        }
        document.Append(piece.text, *format);
    }
    document.SetEndFormat(document.empty() ? base : document.Format(document.size() - 1));
    return document;
}

void PutSegmentNumbers(rtfbox::Document& document, const NumberTransfer& numbers, const rtfbox::Document* segment) {
    std::u32string text;
    text.reserve(document.size());
    for (const rtfbox::Document::Item& item : document.items()) text += item.codePoint;
    for (const NumberSpan& span : SpansIn(text, numbers)) {
        // A number takes the format it has in the segment when the match takes the segment's
        // formatting, else the format of the translation's number it replaces.
        const uint32_t format = segment && span.segmentBegin < segment->size()
                                    ? document.formats().Intern(segment->Format(span.segmentBegin))
                                    : document.FormatIndex(span.begin);
        std::vector<rtfbox::Document::Item> items;
        rtfbox::Document::AppendItemsOfText(automation::ToUtf8(span.text), format, items);
        document.Replace(span.begin, span.end - span.begin, items);
    }
}

std::string MatchRtf(const Match& match, const rtfbox::Document& segment) {
    const SegmentRecord& target = match.unit.target;
    const bool own = CarriesOwnFormatting(target);
    if (own && !match.numbers.Replaced()) return target.rtf;
    if (own) {
        rtfbox::Document document = rtfbox::ReadRtf(target.rtf);
        PutSegmentNumbers(document, match.numbers, nullptr);
        return rtfbox::WriteRtf(document, {.exchangeMode = true});
    }
    rtfbox::Document document = TargetInSegmentFormat(SegmentOf(match.unit.source), SegmentOf(target), segment);
    PutSegmentNumbers(document, match.numbers, &segment);
    return rtfbox::WriteRtf(document, {.exchangeMode = true, .numberedLike = &segment});
}

}  // namespace corvane
