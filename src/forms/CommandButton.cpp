// Push buttons, with the form's default and cancel buttons.
#include "forms/CommandButton.h"

#include "forms/Form.h"

namespace forms {

// Push buttons whose default and cancel roles are stored in the form as pointers, not in the
// button, so Default and Cancel just compare the form's pointer with this button. Mouse clicks and
// the space key both end in RaiseClick.
CommandButton::CommandButton(const ControlSite& site) : Control(site) {}

CommandButton::~CommandButton() {
    // The form must still exist here; clearing its pointers keeps it from reaching a destroyed
    // button.
    if (ParentForm().defaultButton_ == this) ParentForm().defaultButton_ = nullptr;
    if (ParentForm().cancelButton_ == this) ParentForm().cancelButton_ = nullptr;
}

void CommandButton::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed();
}

bool CommandButton::Default() const { return ParentForm().DefaultButton() == this; }

void CommandButton::SetDefault(bool on) {
    if (on) {
        // Switching off acts only if this button holds the role, so another default button keeps
        // it.
        ParentForm().SetDefaultButton(this);
    } else if (Default()) {
        ParentForm().SetDefaultButton(nullptr);
    }
    Changed();
}

bool CommandButton::Cancel() const { return ParentForm().CancelButton() == this; }

void CommandButton::SetCancel(bool on) {
    if (on) {
        ParentForm().SetCancelButton(this);
    } else if (Cancel()) {
        ParentForm().SetCancelButton(nullptr);
    }
    Changed();
}

void CommandButton::SetStyle(ButtonLook style) {
    style_ = style;
    Changed();
}

void CommandButton::SetPicture(std::string picture) {
    picture_ = std::move(picture);
    Changed();
}

void CommandButton::Click() {
    if (!AcceptsUserInput()) return;
    FocusForUserInput();
    RaiseClick();
}

void CommandButton::RaiseClick() {
    // Calling an empty std::function would throw.
    if (OnClick) OnClick();
}

void CommandButton::DefaultKeyPress(int16_t keyAscii) {
    if (keyAscii == ' ') RaiseClick();
}

}  // namespace forms
