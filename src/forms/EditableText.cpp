// Editing one line of text by code points.
#include "forms/EditableText.h"

#include <algorithm>

#include "automation/Utf8.h"

namespace forms {

// Edits one line of UTF-8 text, with length, selection and caret all counted in code points. The
// selection always stays within the text, and caretAtStart_ records which of its ends is the
// caret. Insertions and deletions go through ReplaceSelection, caret moves through Select.
void EditableText::SetText(std::string text) {
    text_ = std::move(text);
    length_ = automation::CodePointCount(text_);
    selStart_ = 0;
    selLength_ = 0;
    caretAtStart_ = false;
}

void EditableText::SetSelStart(std::size_t start) {
    selStart_ = std::min(start, length_);
    selLength_ = 0;
    caretAtStart_ = false;
}

void EditableText::SetSelLength(std::size_t length) {
    // Cannot wrap below zero, since selStart_ never exceeds length_. With length 5 and start 3, a
    // request for 10 gives 2.
    selLength_ = std::min(length, length_ - selStart_);
    caretAtStart_ = false;
}

std::string EditableText::SelText() const { return automation::SubstrCodePoints(text_, selStart_, selLength_); }

void EditableText::ReplaceSelection(std::string_view text) {
    // Code point positions become byte offsets here, because std::string::replace counts bytes and
    // one character may take several.
    const std::size_t from = automation::ByteOffsetOfCodePoint(text_, selStart_);
    const std::size_t to = automation::ByteOffsetOfCodePoint(text_, selStart_ + selLength_);
    text_.replace(from, to - from, text);
    length_ = automation::CodePointCount(text_);
    selStart_ += automation::CodePointCount(text);
    selLength_ = 0;
    caretAtStart_ = false;
}

bool EditableText::InsertCharacter(char32_t character, std::size_t maxLength) {
    // Selected characters are about to be replaced, so they don't count: with a limit of 5, a full
    // text with 2 selected counts as 3 and accepts the character.
    if (maxLength > 0 && length_ - selLength_ >= maxLength) return false;
    ReplaceSelection(automation::ToUtf8(character));
    return true;
}

bool EditableText::Backspace() {
    if (selLength_ == 0) {
        if (selStart_ == 0) return false;
        // With nothing selected, the character before the caret becomes the selection and is then
        // replaced by nothing.
        --selStart_;
        selLength_ = 1;
    }
    ReplaceSelection({});
    return true;
}

bool EditableText::DeleteForward() {
    if (selLength_ == 0) {
        if (selStart_ >= length_) return false;
        selLength_ = 1;
    }
    ReplaceSelection({});
    return true;
}

// The anchor is the end opposite the caret, which stays put while Shift extends the selection.
std::size_t EditableText::Anchor() const { return caretAtStart_ ? selStart_ + selLength_ : selStart_; }

void EditableText::Select(std::size_t anchor, std::size_t caret) {
    // Anchor 5 and caret 2 give start 2, length 3 and the caret at the start; extending right by
    // one then gives caret 3, start 3, length 2.
    selStart_ = std::min(anchor, caret);
    selLength_ = std::max(anchor, caret) - selStart_;
    caretAtStart_ = caret < anchor;
}

void EditableText::MoveCaret(std::ptrdiff_t by, bool extend) {
    const std::size_t caret = caretAtStart_ ? selStart_ : selStart_ + selLength_;
    if (!extend && selLength_ > 0) {
        // An arrow without Shift collapses the selection towards its direction.
        MoveCaretTo(by < 0 ? selStart_ : selStart_ + selLength_, false);
        return;
    }
    // Signed arithmetic lets a step left from 0 become -1 and clamp to 0 instead of wrapping to a
    // huge position.
    const auto moved = static_cast<std::ptrdiff_t>(caret) + by;
    MoveCaretTo(static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(moved, 0, static_cast<std::ptrdiff_t>(length_))),
                extend);
}

void EditableText::MoveCaretTo(std::size_t position, bool extend) {
    position = std::min(position, length_);
    Select(extend ? Anchor() : position, position);
}

}  // namespace forms
