// The process's forms: loading, activation order and keystrokes sent to the active form.
#include "forms/Desktop.h"

#include <algorithm>

#include "forms/Control.h"
#include "forms/Form.h"
#include "forms/Keystrokes.h"
#include "platform/Keyboard.h"
#include "platform/Platform.h"

namespace forms {
namespace {

// Keys of the modifiers, in the order SendKeys presses them.
struct ModifierKey {
    int16_t bit;
    int16_t keyCode;
};
constexpr ModifierKey kModifierKeys[] = {
    {modifier::Shift, platform::vk::Shift},
    {modifier::Ctrl, platform::vk::Control},
    {modifier::Alt, platform::vk::Menu},
};

// Presses one keystroke on the active form the way SendKeys does: the modifiers go down, the
// key goes down and up, the modifiers come up again in reverse order.
void PressOnActiveForm(const Keystroke& key) {
    Desktop& desktop = Desktop::Instance();
    Form* form = desktop.ActiveForm();
    if (!form) return;
    if (key.keyCode == 0) {
        form->TypeKeyPress(key.character);
        return;
    }
    int16_t held = 0;
    for (const auto& modifierKey : kModifierKeys) {
        if ((key.shift & modifierKey.bit) == 0) continue;
        held = static_cast<int16_t>(held | modifierKey.bit);
        if ((form = desktop.ActiveForm()) == nullptr) return;
        form->PressKeyDown(modifierKey.keyCode, held);
    }
    if ((form = desktop.ActiveForm()) == nullptr) return;
    form->PressKey(key.keyCode, key.shift);
    for (auto it = std::rbegin(kModifierKeys); it != std::rend(kModifierKeys); ++it) {
        if ((key.shift & it->bit) == 0) continue;
        held = static_cast<int16_t>(held & ~it->bit);
        if ((form = desktop.ActiveForm()) == nullptr) return;
        form->ReleaseKey(it->keyCode, held);
    }
}

}  // namespace

Desktop& Desktop::Instance() {
    static Desktop desktop;
    return desktop;
}

Form* Desktop::ActiveForm() const {
    if (active_ && active_->Loaded() && active_->Visible()) return active_;
    return nullptr;
}

void Desktop::SendKeys(std::string_view keys) {
    // The whole text is read first, so malformed text presses nothing.
    const std::vector<Keystroke> strokes = ParseKeystrokes(keys);
    for (const Keystroke& key : strokes) PressOnActiveForm(key);
}

void Desktop::RouteSendKeys() {
    platform::Current().keyboard().SetSendKeysTarget([](const std::string& keys) { Desktop::Instance().SendKeys(keys); });
}

void Desktop::Loaded(Form& form) {
    if (std::find(loaded_.begin(), loaded_.end(), &form) != loaded_.end()) return;
    loaded_.push_back(&form);
    if (onFormLoaded) onFormLoaded(form);
}

void Desktop::Unloaded(Form& form) {
    const bool wasLoaded = std::find(loaded_.begin(), loaded_.end(), &form) != loaded_.end();
    if (wasLoaded && onFormUnloaded) onFormUnloaded(form);
    loaded_.erase(std::remove(loaded_.begin(), loaded_.end(), &form), loaded_.end());
    activation_.erase(std::remove(activation_.begin(), activation_.end(), &form), activation_.end());
    if (active_ == &form) active_ = nullptr;
}

void Desktop::Activated(Form& form) {
    activation_.erase(std::remove(activation_.begin(), activation_.end(), &form), activation_.end());
    activation_.push_back(&form);
    active_ = &form;
}

void Desktop::Deactivated(Form& form) {
    if (active_ == &form) active_ = nullptr;
}

Form* Desktop::NextActiveCandidate(const Form* except) const {
    for (auto it = activation_.rbegin(); it != activation_.rend(); ++it) {
        Form* form = *it;
        if (form != except && form->Loaded() && form->Visible()) return form;
    }
    return nullptr;
}

}  // namespace forms
