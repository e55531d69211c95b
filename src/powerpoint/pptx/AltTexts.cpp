// Alternative texts read from and written to a shape's non-visual properties.
#include "powerpoint/pptx/AltTexts.h"

namespace powerpoint::pptx {
namespace {

// Turns the title and description attributes into one-paragraph frames and carries new text back
// into the XML. ReadAltTexts builds the frames through AltFrame, which gives each an AttributeText
// store bound to its attribute. KeepAltTextsInStep must come after it, as it wraps those stores in
// MirroredText so that one Write reaches both the shape and its copy.
class AttributeText : public PlainTextStore {
public:
    AttributeText(XmlPart& part, pugi::xml_node element, const char* attribute) : part_(part), element_(element), attribute_(attribute) {}
    void Write(const std::string& text) override {
        pugi::xml_attribute attribute = element_.attribute(attribute_);
        if (!attribute) attribute = element_.append_attribute(attribute_);
        attribute.set_value(text.c_str());
        part_.MarkChanged();
    }

private:
    // Neither the part nor the attribute name is owned; both must outlive the store, which is why
    // callers pass string literals.
    XmlPart& part_;
    pugi::xml_node element_;
    const char* attribute_;
};

// A text written into each of its stores in turn.
class MirroredText : public PlainTextStore {
public:
    MirroredText(std::shared_ptr<PlainTextStore> first, std::shared_ptr<PlainTextStore> second)
        : first_(std::move(first)), second_(std::move(second)) {}
    void Write(const std::string& text) override {
        first_->Write(text);
        second_->Write(text);
    }

private:
    std::shared_ptr<PlainTextStore> first_, second_;
};

std::optional<TextFrame> AltFrame(XmlPart& part, pugi::xml_node properties, const char* attribute, const RunFormat& format) {
    const std::string text = properties.attribute(attribute).value();
    // A missing attribute reads as empty, so it and a blank one both give no frame. Other text is
    // kept untrimmed.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    TextFrame frame;
    frame.part = &part;
    frame.plain = std::make_shared<AttributeText>(part, properties, attribute);
    TextParagraph paragraph;
    paragraph.part = &part;
    paragraph.runs.push_back(TextRun{RunKind::Text, text, format, {}, {}});
    paragraph.readText = text;
    frame.paragraphs.push_back(std::move(paragraph));
    return frame;
}

}  // namespace

void ReadAltTexts(XmlPart& part, pugi::xml_node properties, const RunFormat& format, DeckShape& shape) {
    // Without properties the shape's frames stay as they were; otherwise both are replaced, even
    // by none.
    if (!properties) return;
    shape.altTitle = AltFrame(part, properties, "title", format);
    shape.altDescription = AltFrame(part, properties, "descr", format);
}

void KeepAltTextsInStep(DeckShape& shape, XmlPart& copyPart, pugi::xml_node copyProperties) {
    if (!copyProperties) return;
    for (auto [frame, attribute] : {std::pair{&shape.altTitle, "title"}, std::pair{&shape.altDescription, "descr"}}) {
        // A part the shape lacks is skipped, leaving the copy's attribute untouched. Calling again
        // for another copy nests the mirrors, so all copies are written.
        if (!*frame || !(*frame)->plain) continue;
        (*frame)->plain = std::make_shared<MirroredText>((*frame)->plain, std::make_shared<AttributeText>(copyPart, copyProperties, attribute));
    }
}

}  // namespace powerpoint::pptx
