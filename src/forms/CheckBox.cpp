// Check boxes.
#include "forms/CheckBox.h"

namespace forms {

// Keeps a check box's caption and value and sends every value change, by click, key or code,
// through SetValue.
CheckBox::CheckBox(const ControlSite& site) : Control(site) {}

void CheckBox::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed();
}

void CheckBox::SetValue(CheckValue value) {
    if (value == value_) return;
    // Stored before OnClick runs, so the handler reads the new value; setting the same value again
    // raises nothing.
    value_ = value;
    Changed();
    if (OnClick) OnClick();
}

void CheckBox::Click() {
    if (!AcceptsUserInput()) return;
    FocusForUserInput();
    SetValue(value_ == CheckValue::Unchecked ? CheckValue::Checked : CheckValue::Unchecked);
}

void CheckBox::DefaultKeyPress(int16_t keyAscii) {
    if (keyAscii == ' ') SetValue(value_ == CheckValue::Unchecked ? CheckValue::Checked : CheckValue::Unchecked);
}

}  // namespace forms
