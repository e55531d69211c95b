// A segment as the memory keeps it: text with inline tags (the TMX inline elements) and a
// signature of its character formatting.
#pragma once
#include <string>
#include <utility>
#include <vector>

namespace corvane {

// The TMX 1.4b inline elements. A highlight (<hi>) encloses text, so it is kept as a begin
// and an end piece; the others stand where they are and carry native code.
enum class TagKind { Begin, End, Placeholder, Isolated, Unknown, HighlightBegin, HighlightEnd };

const char* TagElementName(TagKind kind);  // "bpt", "ept", "ph", "it", "ut", "hi" (both highlight pieces)

struct InlineTag {
    TagKind kind = TagKind::Placeholder;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::string code;  // native code (the element's text, <sub> content included); empty for highlights

    friend bool operator==(const InlineTag&, const InlineTag&) = default;
};

struct SegmentPiece {
    bool isTag = false;
    std::string text;  // when !isTag
    InlineTag tag;     // when isTag

    friend bool operator==(const SegmentPiece&, const SegmentPiece&) = default;
};

class Segment {
public:
    Segment() = default;
    static Segment FromText(std::string text, std::string formatSignature = {});

    void AppendText(std::string_view text);
    void AppendTag(InlineTag tag);

    const std::vector<SegmentPiece>& pieces() const { return pieces_; }
    bool HasTags() const;
    // The text without its tags.
    const std::string& Text() const { return text_; }
    // Runs of character formatting; empty when the whole text has one plain format (plain
    // text always has an empty signature).
    const std::string& FormatSignature() const { return formatSignature_; }
    void SetFormatSignature(std::string signature) { formatSignature_ = std::move(signature); }
    // The tags in order, for comparing segments that differ only in their tags.
    std::vector<InlineTag> Tags() const;

    // The content of a TMX <seg> element: escaped text and inline elements.
    std::string Markup() const;

    friend bool operator==(const Segment&, const Segment&) = default;

private:
    std::vector<SegmentPiece> pieces_;
    std::string text_;
    std::string formatSignature_;
};

// XML text escaping for element content and attribute values.
std::string EscapeXml(std::string_view text);

}  // namespace corvane
