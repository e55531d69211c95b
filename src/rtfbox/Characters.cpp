// The character collection over the editing model.
#include "rtfbox/Characters.h"

#include <limits>

#include "rtfbox/BoxErrors.h"
#include "rtfbox/TextModel.h"
#include "platform/TextEncoding.h"

namespace rtfbox {

// An item equal to size() is the end mark and passes: with 5 items, 5 is accepted and 6 fails.
// Checked at every access because the text may have become shorter since this object was made.
void Character::CheckExists() const {
    if (item_ > model_->size()) ThrowSubscriptOutOfRange();
}

std::string Character::Text() const {
    CheckExists();
    // The end mark has no code point in the document, so it is answered before the lookup.
    if (item_ == model_->size()) return "\r";
    std::string text;
    platform::AppendUtf8(text, model_->document().CodePoint(item_));
    return text;
}

Format Character::Format() const {
    CheckExists();
    return Format::OfItem(*model_, item_);
}

int32_t Character::FormatIndex() const {
    CheckExists();
    return static_cast<int32_t>(model_->FormatIndexAt(item_));
}

void Character::SetFormatIndex(int32_t index) {
    CheckExists();
    // The sign is tested first, as a negative index would turn into a huge one in the cast.
    if (index < 0 || static_cast<std::size_t>(index) >= model_->FormatCount()) ThrowInvalidPropertyValue();
    model_->SetItemFormatIndex(item_, static_cast<uint32_t>(index), EditOrigin::Program);
}

int32_t Characters::Count() const {
    const std::size_t count = model_->size() + 1;
    return count > static_cast<std::size_t>(std::numeric_limits<int32_t>::max())
               ? std::numeric_limits<int32_t>::max()
               : static_cast<int32_t>(count);
}

Character Characters::Item(int32_t index) const {
    if (index < 1 || index > Count()) ThrowSubscriptOutOfRange();
    // Index 1 becomes item 0, and Count() becomes the end mark.
    return Character(*model_, static_cast<std::size_t>(index) - 1);
}

}  // namespace rtfbox
