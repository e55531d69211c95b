// Toggle buttons.
#include "forms/ToggleButton.h"

namespace forms {

// Keeps a caption and a pressed state; clicks and the space key both flip the state through
// SetValue, which raises Change, then Click.
ToggleButton::ToggleButton(const ControlSite& site) : Control(site) {}

void ToggleButton::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed();
}

void ToggleButton::SetValue(bool pressed) {
    // The new value is stored before the events, so a handler that sets it again stops here.
    if (pressed == value_) return;
    value_ = pressed;
    Changed();
    if (OnChange) OnChange();
    if (OnClick) OnClick();
}

void ToggleButton::SetTakeFocusOnClick(bool on) { takeFocusOnClick_ = on; }

void ToggleButton::Click() {
    if (!AcceptsUserInput()) return;
    if (takeFocusOnClick_) FocusForUserInput();
    SetValue(!value_);
}

void ToggleButton::DefaultKeyPress(int16_t keyAscii) {
    if (keyAscii == ' ') SetValue(!value_);
}

}  // namespace forms
