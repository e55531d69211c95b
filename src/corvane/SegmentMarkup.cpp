// TMX inline content to segments.
#include "corvane/SegmentMarkup.h"

#include <optional>

namespace corvane {
namespace {

std::optional<TagKind> CodeElement(const std::string& name) {
    if (name == "bpt") return TagKind::Begin;
    if (name == "ept") return TagKind::End;
    if (name == "ph") return TagKind::Placeholder;
    if (name == "it") return TagKind::Isolated;
    if (name == "ut") return TagKind::Unknown;
    return std::nullopt;
}

}  // namespace

void SegmentBuilder::StartElement(const std::string& name, const XmlAttributes& attributes) {
    if (codeDepth_ > 0) {
        // <sub> inside native code: its text is part of the code as far as we keep it.
        ++codeDepth_;
        return;
    }
    if (auto kind = CodeElement(name)) {
        pending_ = InlineTag{*kind, attributes, {}};
        codeDepth_ = 1;
        return;
    }
    if (name == "hi") {
        segment_.AppendTag(InlineTag{TagKind::HighlightBegin, attributes, {}});
        return;
    }
    // Anything else inside a segment is not TMX inline markup: its text is kept as text.
}

void SegmentBuilder::EndElement(const std::string& name) {
    if (codeDepth_ > 0) {
        if (--codeDepth_ == 0) segment_.AppendTag(std::move(pending_));
        return;
    }
    if (name == "hi") segment_.AppendTag(InlineTag{TagKind::HighlightEnd, {}, {}});
}

void SegmentBuilder::Characters(std::string_view text) {
    if (codeDepth_ > 0) {
        pending_.code += text;
        return;
    }
    // U+2028 LINE SEPARATOR is how a line break (vertical tab) travels in XML.
    static constexpr std::string_view kLineSeparator = "\xE2\x80\xA8";
    std::string_view rest = text;
    for (std::size_t at; (at = rest.find(kLineSeparator)) != std::string_view::npos;) {
        segment_.AppendText(rest.substr(0, at));
        segment_.AppendText("\v");
        rest.remove_prefix(at + kLineSeparator.size());
    }
    segment_.AppendText(rest);
}

Segment SegmentBuilder::Take() {
    Segment out = std::move(segment_);
    segment_ = Segment();
    codeDepth_ = 0;
    return out;
}

namespace {

class MarkupHandler : public XmlHandler {
public:
    void StartElement(const std::string& name, const XmlAttributes& attributes) override {
        if (depth_++ > 0) builder_.StartElement(name, attributes);
    }
    void EndElement(const std::string& name) override {
        if (--depth_ > 0) builder_.EndElement(name);
    }
    void Characters(std::string_view text) override { builder_.Characters(text); }
    Segment Take() { return builder_.Take(); }

private:
    SegmentBuilder builder_;
    int depth_ = 0;
};

}  // namespace

Segment ParseSegmentMarkup(const std::string& markup) {
    MarkupHandler handler;
    XmlParser parser(handler);
    parser.Feed("<seg>", false);
    parser.Feed(markup, false);
    parser.Feed("</seg>", true);
    return handler.Take();
}

}  // namespace corvane
