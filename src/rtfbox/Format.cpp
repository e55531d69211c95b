// The Format object: attribute reads and writes on a detached value or through the model.
#include "rtfbox/Format.h"

#include <cmath>

#include "rtfbox/BoxErrors.h"
#include "rtfbox/TextModel.h"

namespace rtfbox {

Format::Format() : value_(std::make_shared<CharFormat>()) {}

Format::Format(const CharFormat& value) : value_(std::make_shared<CharFormat>(value)) {}

// A live view drops the value that the default constructor made: value_ is set only for a detached
// format, and reads go to the model each time.
Format Format::OfSelection(TextModel& model) {
    Format format;
    format.target_ = Target::Selection;
    format.model_ = &model;
    format.value_.reset();
    return format;
}

Format Format::OfItem(TextModel& model, std::size_t item) {
    Format format;
    format.target_ = Target::Item;
    format.model_ = &model;
    format.item_ = item;
    format.value_.reset();
    return format;
}

CharFormat Format::Value() const {
    switch (target_) {
    case Target::Selection: return model_->SelectionFormat();
    case Target::Item: return model_->document().formats()[model_->FormatIndexAt(item_)];
    case Target::Detached: break;
    }
    return *value_;
}

// The setters all end here. Each passes a function that touches one field, so the other attributes
// of whatever is formatted keep their own values.
void Format::Change(const std::function<void(CharFormat&)>& change) {
    switch (target_) {
    case Target::Detached: change(*value_); return;
    // Formatting the selection is the user's formatting through the toolbar: it can be undone.
    case Target::Selection: model_->FormatSelection(change, EditOrigin::User); return;
    case Target::Item:
        // Checked at each change, not when the view is made, since the text may have shrunk in
        // between. An item equal to size() is the end mark and passes: with 5 items, 5 is accepted
        // and 6 throws.
        if (item_ > model_->size()) ThrowSubscriptOutOfRange();
        model_->FormatItem(item_, change, EditOrigin::Program);
        return;
    }
}

void Format::SetBold(bool value) { Change([value](CharFormat& f) { f.bold = value; }); }
void Format::SetItalic(bool value) { Change([value](CharFormat& f) { f.italic = value; }); }
void Format::SetUnderline(bool value) { Change([value](CharFormat& f) { f.underline = value; }); }
void Format::SetShadow(bool value) { Change([value](CharFormat& f) { f.shadow = value; }); }
void Format::SetEmboss(bool value) { Change([value](CharFormat& f) { f.emboss = value; }); }
void Format::SetExtraA(bool value) { Change([value](CharFormat& f) { f.extraA = value; }); }
void Format::SetExtraB(bool value) { Change([value](CharFormat& f) { f.extraB = value; }); }

void Format::SetSize(float points) {
    // The isfinite test is needed for NaN, which makes both comparisons false and would otherwise
    // get through.
    if (!std::isfinite(points) || points <= 0.0f || points > kMaxSizePoints) ThrowInvalidPropertyValue();
    Change([points](CharFormat& f) { f.size = points; });
}

void Format::SetOffset(float percent) {
    if (!std::isfinite(percent) || std::abs(percent) > kMaxOffsetPercent) ThrowInvalidPropertyValue();
    // -0 and +0 are one offset.
    const float offset = percent == 0.0f ? 0.0f : percent;
    Change([offset](CharFormat& f) { f.offset = offset; });
}

// The returned object holds a copy of this Format with the same target and shared value, so
// setting a name through it changes what this Format reads.
FormatFont Format::Font() const { return FormatFont(*this); }
FormatColour Format::Colour() const { return FormatColour(*this); }

void FormatFont::SetName(std::string_view name) {
    std::string value(name);
    // Captures a local by reference, so the change has to run before Change returns and must not
    // be stored for later.
    format_.Change([&value](CharFormat& f) { f.fontName = value; });
}

void FormatFont::SetCharset(int16_t charset) {
    format_.Change([charset](CharFormat& f) { f.charset = charset; });
}

void FormatColour::SetValue(uint32_t rgb) {
    if (rgb > kMaxColour) ThrowInvalidPropertyValue();
    format_.Change([rgb](CharFormat& f) { f.colour = rgb; });
}

}  // namespace rtfbox
