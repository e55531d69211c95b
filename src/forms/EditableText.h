// One line of editable text with a caret and a selection, counted in code points: the edit
// part of text boxes and combo boxes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace forms {

class EditableText {
public:
    const std::string& Text() const { return text_; }
    // Replaces the text; the caret goes to the start with nothing selected.
    void SetText(std::string text);
    std::size_t Length() const { return length_; }

    // Start of the selection and its length, in code points; SelStart clamps to the length.
    std::size_t SelStart() const { return selStart_; }
    std::size_t SelLength() const { return selLength_; }
    void SetSelStart(std::size_t start);
    void SetSelLength(std::size_t length);
    std::string SelText() const;
    // Replaces the selection; the caret ends after the new text.
    void ReplaceSelection(std::string_view text);

    // Editing keys. Each returns true when the text changed.
    bool InsertCharacter(char32_t character, std::size_t maxLength);
    bool Backspace();
    bool DeleteForward();
    // Caret moves; `extend` keeps the anchor (Shift held).
    void MoveCaret(std::ptrdiff_t by, bool extend);
    void MoveCaretTo(std::size_t position, bool extend);

private:
    std::size_t Anchor() const;
    void Select(std::size_t anchor, std::size_t caret);

    std::string text_;
    std::size_t length_ = 0;
    std::size_t selStart_ = 0;
    std::size_t selLength_ = 0;
    bool caretAtStart_ = false;  // the caret sits at SelStart rather than at its end
};

}  // namespace forms
