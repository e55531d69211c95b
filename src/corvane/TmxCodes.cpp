// TMX inline elements and inline codes.
#include "corvane/TmxCodes.h"

#include <string_view>

namespace corvane {
namespace {

// The first attribute of that name. An absent attribute and an empty one both read as an empty
// string, which CodedTextOf relies on when it falls back from x to i to a place.
std::string AttributeOf(const InlineTag& tag, std::string_view name) {
    for (const auto& [attribute, value] : tag.attributes) {
        if (attribute == name) return value;
    }
    return {};
}

CodeRole RoleOfType(const std::string& type) {
    if (type == "lb") return CodeRole::LineBreak;
    if (type == "x-field") return CodeRole::Field;
    return CodeRole::Format;
}

const char* TypeOfRole(CodeRole role) {
    switch (role) {
    case CodeRole::LineBreak: return "lb";
    case CodeRole::Field: return "x-field";
    case CodeRole::Format: break;
    }
    return "x-format";
}

// Only a line break gets an equiv here, the newline it stands for in plain text.
InlineCode CodeOf(CodeKind kind, std::string id, CodeRole role, std::string display) {
    InlineCode code;
    code.kind = kind;
    code.id = std::move(id);
    code.role = role;
    code.display = std::move(display);
    if (role == CodeRole::LineBreak) code.equiv = "\n";
    return code;
}

}  // namespace

CodedText CodedTextOf(const Segment& segment) {
    CodedText text;
    // Counts every tag, ends and named ones included, so a second tag with neither x nor i is
    // called "t2" even when the first had an x.
    int place = 0;
    std::vector<std::string> highlights;  // the ids of the open <hi> elements, innermost last
    for (const SegmentPiece& piece : segment.pieces()) {
        if (!piece.isTag) {
            text.AppendText(piece.text);
            continue;
        }
        ++place;
        const InlineTag& tag = piece.tag;
        const std::string type = AttributeOf(tag, "type");
        const std::string i = AttributeOf(tag, "i");
        const std::string x = AttributeOf(tag, "x");
        const std::string named = !x.empty() ? x : !i.empty() ? i : "t" + std::to_string(place);
        switch (tag.kind) {
        // Paired codes take i before x, because the i is what both ends share: a begin with i="1"
        // x="5" and an end with i="1" both become "1".
        case TagKind::Begin: text.AppendCode(CodeOf(CodeKind::Open, i.empty() ? named : i, CodeRole::Format, tag.code)); break;
        case TagKind::End: text.AppendCode(CodeOf(CodeKind::Close, i.empty() ? named : i, CodeRole::Format, tag.code)); break;
        case TagKind::HighlightBegin:
            // The end of a highlight is matched by nesting and not by its own attributes, so the
            // id is kept here until that end comes.
            highlights.push_back(named);
            text.AppendCode(CodeOf(CodeKind::Open, named, CodeRole::Format, type));
            break;
        case TagKind::HighlightEnd:
            // A highlight end with none open adds no code.
            if (!highlights.empty()) {
                text.AppendCode(CodeOf(CodeKind::Close, highlights.back(), CodeRole::Format, {}));
                highlights.pop_back();
            }
            break;
        case TagKind::Placeholder:
        case TagKind::Isolated:
        case TagKind::Unknown: text.AppendCode(CodeOf(CodeKind::Standalone, named, RoleOfType(type), tag.code)); break;
        }
    }
    return text;
}

Segment SegmentOf(const CodedText& text) {
    Segment segment;
    for (const CodedPiece& piece : text.Pieces()) {
        if (!piece.isCode) {
            segment.AppendText(piece.text);
            continue;
        }
        const InlineCode& code = piece.code;
        InlineTag tag;
        tag.code = code.display;
        switch (code.kind) {
        case CodeKind::Open:
            tag.kind = TagKind::Begin;
            // The id goes into both i and x, so CodedTextOf reads the same id back whichever it
            // looks at first. A highlight read by CodedTextOf is written here as an ordinary begin
            // and end pair.
            tag.attributes = {{"i", code.id}, {"x", code.id}, {"type", TypeOfRole(code.role)}};
            break;
        case CodeKind::Close:
            tag.kind = TagKind::End;
            tag.attributes = {{"i", code.id}};
            break;
        case CodeKind::Standalone:
            tag.kind = TagKind::Placeholder;
            // Isolated and unknown tags were read as standalone codes too, so they come back as
            // placeholders.
            tag.attributes = {{"x", code.id}, {"type", TypeOfRole(code.role)}};
            break;
        }
        segment.AppendTag(std::move(tag));
    }
    return segment;
}

}  // namespace corvane
