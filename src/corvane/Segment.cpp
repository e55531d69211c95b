// Segments: building, plain text and TMX markup.
#include "corvane/Segment.h"

namespace corvane {

// Builds a segment as an ordered list of text and tag pieces, and writes that list out as TMX
// markup. Appending text also extends a flat copy without tags, so "ab", a tag and "cd" give three
// pieces but the text "abcd". Markup walks the pieces in order, escaping text, attribute values
// and native code through EscapeXml and taking element names from TagElementName.
const char* TagElementName(TagKind kind) {
    switch (kind) {
    case TagKind::Begin: return "bpt";
    case TagKind::End: return "ept";
    case TagKind::Placeholder: return "ph";
    case TagKind::Isolated: return "it";
    case TagKind::Unknown: return "ut";
    case TagKind::HighlightBegin:
    case TagKind::HighlightEnd: return "hi";
    }
    return "ph";
}

Segment Segment::FromText(std::string text, std::string formatSignature) {
    Segment segment;
    segment.AppendText(text);
    segment.formatSignature_ = std::move(formatSignature);
    return segment;
}

void Segment::AppendText(std::string_view text) {
    if (text.empty()) return;
    text_ += text;
    // Neighbouring text is merged, so appending "ab" then "cd" compares equal to appending "abcd"
    // at once; equality goes piece by piece.
    if (!pieces_.empty() && !pieces_.back().isTag) {
        pieces_.back().text += text;
        return;
    }
    SegmentPiece piece;
    piece.text = std::string(text);
    pieces_.push_back(std::move(piece));
}

void Segment::AppendTag(InlineTag tag) {
    SegmentPiece piece;
    piece.isTag = true;
    piece.tag = std::move(tag);
    pieces_.push_back(std::move(piece));
}

bool Segment::HasTags() const {
    for (const SegmentPiece& piece : pieces_)
        if (piece.isTag) return true;
    return false;
}

std::vector<InlineTag> Segment::Tags() const {
    std::vector<InlineTag> tags;
    for (const SegmentPiece& piece : pieces_)
        if (piece.isTag) tags.push_back(piece.tag);
    return tags;
}

std::string EscapeXml(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        // An XML parser reads a literal carriage return as a line feed, so only a character
        // reference keeps it.
        case '\r': out += "&#13;"; break;
        // XML 1.0 has no way to write a vertical tab (a line break in slide text): it travels
        // as U+2028 LINE SEPARATOR, which the reader turns back into a vertical tab.
        case '\v': out += "\xE2\x80\xA8"; break;
        default:
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and get dropped here as control characters.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n') break;  // not allowed in XML
            out += c;
        }
    }
    return out;
}

std::string Segment::Markup() const {
    std::string out;
    for (const SegmentPiece& piece : pieces_) {
        if (!piece.isTag) {
            out += EscapeXml(piece.text);
            continue;
        }
        const InlineTag& tag = piece.tag;
        if (tag.kind == TagKind::HighlightEnd) {
            out += "</hi>";
            continue;
        }
        out += '<';
        out += TagElementName(tag.kind);
        for (const auto& [name, value] : tag.attributes) out += " " + name + "=\"" + EscapeXml(value) + "\"";
        // The element stays open so that the following pieces fall inside it, until a HighlightEnd
        // piece writes the closing tag. Begin and end are not checked for pairing here.
        if (tag.kind == TagKind::HighlightBegin) {
            out += '>';
            continue;
        }
        out += '>' + EscapeXml(tag.code) + "</" + TagElementName(tag.kind) + '>';
    }
    return out;
}

}  // namespace corvane
