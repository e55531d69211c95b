// Text boxes: text with a selection, edited by typed characters and editing keys.
#include "forms/TextBox.h"

#include "platform/Keyboard.h"

namespace forms {
namespace {

// Connects an EditableText to the control's properties, keys and events. Caret moves end in
// Changed(), while edits go through Edited(), which also raises Change when the text differs.
// Locked stops typing, Backspace and Delete, but neither caret moves nor text set from code.
constexpr int16_t kFirstPrintable = 32, kDeleteCharacter = 127;

}  // namespace

TextBox::TextBox(const ControlSite& site) : Control(site) {
    SetBackColor(system_colour::Window);
    SetForeColor(system_colour::WindowText);
}

void TextBox::SetText(std::string text) {
    // An equal text returns early, which also leaves the caret and selection alone.
    if (text == edit_.Text()) return;
    edit_.SetText(std::move(text));
    Edited(true);
}

void TextBox::SetSelStart(std::size_t start) {
    edit_.SetSelStart(start);
    Changed();
}

void TextBox::SetSelLength(std::size_t length) {
    edit_.SetSelLength(length);
    Changed();
}

void TextBox::SetSelText(std::string_view text) {
    // The copy lets the texts be compared afterwards, so replacing a selection with the same
    // characters raises no Change.
    const std::string before = edit_.Text();
    edit_.ReplaceSelection(text);
    Edited(edit_.Text() != before);
}

void TextBox::SetMaxLength(std::size_t length) { maxLength_ = length; }

void TextBox::SetLocked(bool locked) {
    locked_ = locked;
    Changed();
}

void TextBox::SetAlignment(forms::Alignment alignment) {
    alignment_ = alignment;
    Changed();
}

void TextBox::DefaultKeyDown(int16_t keyCode, int16_t shift) {
    const bool extend = (shift & modifier::Shift) != 0;
    switch (keyCode) {
    case platform::vk::Left: edit_.MoveCaret(-1, extend); break;
    case platform::vk::Right: edit_.MoveCaret(1, extend); break;
    case platform::vk::Home: edit_.MoveCaretTo(0, extend); break;
    case platform::vk::End: edit_.MoveCaretTo(edit_.Length(), extend); break;
    case platform::vk::Delete:
        if (!locked_) Edited(edit_.DeleteForward());
        // Returns rather than breaks because Edited() has already called Changed().
        return;
    default: return;
    }
    Changed();
}

void TextBox::DefaultKeyPress(int16_t keyAscii) {
    if (locked_) return;
    // Backspace has the same number, 8, as a key code and as a character, so the key constant fits
    // here.
    if (keyAscii == platform::vk::Back) {
        Edited(edit_.Backspace());
    } else if (keyAscii >= kFirstPrintable && keyAscii != kDeleteCharacter) {
        // The length limit is passed only for typed characters; SetText and SetSelText do not
        // apply it.
        Edited(edit_.InsertCharacter(static_cast<char32_t>(keyAscii), maxLength_));
    }
}

void TextBox::Edited(bool changed) {
    Changed();
    if (changed && OnChange) OnChange();
}

}  // namespace forms
