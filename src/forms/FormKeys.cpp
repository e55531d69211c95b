// The keyboard of a form: key preview, keys consumed by setting them to 0, the characters keys
// type, and the form's own key actions (Tab, Enter, Esc, F1).
#include <stdexcept>

#include "automation/Utf8.h"
#include "forms/CommandButton.h"
#include "forms/Desktop.h"
#include "forms/Errors.h"
#include "forms/Form.h"
#include "forms/Keystrokes.h"
#include "platform/Platform.h"

namespace forms {
namespace {

// Carries one keystroke through a form: KeyDown, then KeyPress when the key types a character,
// then the form's own action, and KeyUp on release. PressKey runs the whole path, while TypeText
// and TypeKeyPress enter at KeyPress and run no key action. The Raise methods offer the key to the
// form first when it previews keys or nothing has the focus, then to the control and its default
// handling. Handlers can move the focus or unload the form, so both are checked again between
// steps.
constexpr int kCapsLockKey = 20;
constexpr int16_t kLargestKeyAscii = 0x7FFF;

void RequireLoaded(const Form& form) {
    if (!form.Loaded()) throw std::logic_error("input for the form " + form.Name() + ", which is not loaded");
}

// The low bit of the key state is the toggle, which stays on after CapsLock is released.
bool CapsLockOn() { return (platform::Current().keyboard().KeyState(kCapsLockKey) & 1) != 0; }

}  // namespace

void Form::PressKey(int16_t keyCode, int16_t shift) {
    PressKeyDown(keyCode, shift);
    // A KeyDown or KeyPress handler may have unloaded the form, and ReleaseKey would then throw.
    if (loaded_) ReleaseKey(keyCode, shift);
}

void Form::PressKeyDown(int16_t keyCode, int16_t shift) {
    RequireLoaded(*this);
    // The character is what the key types before any handler sees the key: consuming KeyDown
    // does not stop KeyPress, exactly as the platform translates keys.
    PressKeyDownTyping(keyCode, shift, CharacterOfKey(keyCode, shift, CapsLockOn()));
}

void Form::PressKeyDownTyping(int16_t keyCode, int16_t shift, int16_t character) {
    RequireLoaded(*this);
    // Taken before KeyDown runs, so the character goes to the control that had the focus when the
    // key went down, even if a handler moves the focus.
    Control* target = focusHolder_;
    int16_t code = keyCode;
    const bool keyAlive = RaiseKeyDown(code, shift);
    bool characterAlive = true;
    if (character != 0 && loaded_) {
        int16_t ascii = character;
        characterAlive = RaiseKeyPress(ascii, target);
    }
    // Setting either the key or its character to 0 stops the action: Enter types 13, so a KeyPress
    // handler that clears it also keeps the default button from being clicked. The action gets the
    // original keyCode, not a value a handler put into code.
    if (keyAlive && characterAlive && loaded_) RunKeyAction(keyCode, shift);
}

void Form::ReleaseKey(int16_t keyCode, int16_t shift) {
    RequireLoaded(*this);
    int16_t code = keyCode;
    RaiseKeyUp(code, shift);
}

void Form::TypeKeyPress(int16_t keyAscii) {
    RequireLoaded(*this);
    if (keyAscii < 0) ThrowError(error::InvalidProcedureCall, "A typed character must lie between 0 and 32767");
    RaiseKeyPress(keyAscii, focusHolder_);
}

void Form::TypeText(std::string_view text) {
    for (char32_t character : automation::ToUtf32(text)) {
        // Checked before the cast, which would turn 0x8000 into a negative number.
        if (character > static_cast<char32_t>(kLargestKeyAscii)) {
            ThrowError(error::InvalidProcedureCall, "A typed character must lie between 0 and 32767");
        }
        TypeKeyPress(static_cast<int16_t>(character));
    }
}

bool Form::RaiseKeyDown(int16_t& keyCode, int16_t shift) {
    Control* target = focusHolder_;
    if (!target || keyPreview_) {
        if (OnKeyDown) OnKeyDown(keyCode, shift);
        if (keyCode == 0 || !target) return keyCode != 0;
    }
    if (!loaded_) return false;
    if (target->OnKeyDown) target->OnKeyDown(keyCode, shift);
    if (keyCode == 0) return false;
    // A handler that moved the focus away also cancels the control's default handling, but the key
    // still counts as alive.
    if (target->HasFocus()) target->DefaultKeyDown(keyCode, shift);
    return true;
}

bool Form::RaiseKeyPress(int16_t& keyAscii, Control* target) {
    if (!target || keyPreview_) {
        if (OnKeyPress) OnKeyPress(keyAscii);
        if (keyAscii == 0 || !target) return keyAscii != 0;
    }
    if (!loaded_) return false;
    if (target->OnKeyPress) target->OnKeyPress(keyAscii);
    if (keyAscii == 0) return false;
    if (target->HasFocus()) target->DefaultKeyPress(keyAscii);
    return true;
}

void Form::RaiseKeyUp(int16_t& keyCode, int16_t shift) {
    Control* target = focusHolder_;
    if (!target || keyPreview_) {
        if (OnKeyUp) OnKeyUp(keyCode, shift);
        if (keyCode == 0 || !target) return;
    }
    if (!loaded_) return;
    if (target->OnKeyUp) target->OnKeyUp(keyCode, shift);
}

void Form::RunKeyAction(int16_t keyCode, int16_t shift) {
    if ((shift & modifier::Alt) != 0) return;
    switch (keyCode) {
    case platform::vk::Tab:
        // A control that keeps Tab gets it as a key; Ctrl+Tab still moves on from there.
        if (focusHolder_ && focusHolder_->KeepsTab() && (shift & modifier::Ctrl) == 0) return;
        FocusNextControl((shift & modifier::Shift) != 0);
        return;
    case platform::vk::Return: {
        // A focused push button is the default button while it has the focus.
        auto* focused = dynamic_cast<CommandButton*>(focusHolder_);
        CommandButton* button = focused ? focused : defaultButton_;
        // A focused button that takes no input does not pass Enter on to the default button.
        if (button && button->AcceptsUserInput()) button->RaiseClick();
        return;
    }
    case platform::vk::Escape:
        if (cancelButton_ && cancelButton_->AcceptsUserInput()) cancelButton_->RaiseClick();
        return;
    case platform::vk::F1: OpenHelp(); return;
    default: return;
    }
}

void Form::OpenHelp() {
    const std::string& file = helpFile_.empty() ? Desktop::Instance().HelpFile() : helpFile_;
    if (!file.empty()) platform::Current().help().Open(file);
}

}  // namespace forms
