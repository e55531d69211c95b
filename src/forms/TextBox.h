// A single-line text box: text with a selection, typed into through the form's keys.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "forms/Control.h"
#include "forms/EditableText.h"

namespace forms {

class TextBox : public Control {
public:
    explicit TextBox(const ControlSite& site);
    std::string_view TypeName() const override { return "TextBox"; }

    const std::string& Text() const { return edit_.Text(); }
    // Raises Change when the text differs; the caret goes to the start.
    void SetText(std::string text);
    // Selection in code points; SelStart clamps to the text's length.
    std::size_t SelStart() const { return edit_.SelStart(); }
    void SetSelStart(std::size_t start);
    std::size_t SelLength() const { return edit_.SelLength(); }
    void SetSelLength(std::size_t length);
    std::string SelText() const { return edit_.SelText(); }
    // Replaces the selection (raises Change when that changes the text).
    void SetSelText(std::string_view text);
    // Longest text typing may make, in code points; 0 means no limit. Code may set longer texts.
    std::size_t MaxLength() const { return maxLength_; }
    void SetMaxLength(std::size_t length);
    // A locked box takes the focus but refuses typing.
    bool Locked() const { return locked_; }
    void SetLocked(bool locked);
    forms::Alignment Alignment() const { return alignment_; }
    void SetAlignment(forms::Alignment alignment);

    // Raised after every change of the text, by typing or by code.
    std::function<void()> OnChange;

protected:
    bool FocusableKind() const override { return true; }
    void DefaultKeyDown(int16_t keyCode, int16_t shift) override;
    void DefaultKeyPress(int16_t keyAscii) override;

private:
    void Edited(bool changed);

    EditableText edit_;
    std::size_t maxLength_ = 0;
    bool locked_ = false;
    forms::Alignment alignment_ = forms::Alignment::Left;
};

}  // namespace forms
