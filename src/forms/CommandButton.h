// A push button. The form's default button is clicked by Enter, its cancel button by Esc.
#pragma once
#include <functional>
#include <string>

#include "forms/Control.h"

namespace forms {

enum class ButtonLook : int16_t { Standard = 0, Graphical = 1 };

class CommandButton : public Control {
public:
    explicit CommandButton(const ControlSite& site);
    ~CommandButton() override;
    std::string_view TypeName() const override { return "CommandButton"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // At most one default and one cancel button per form: setting one clears the previous one.
    bool Default() const;
    void SetDefault(bool on);
    bool Cancel() const;
    void SetCancel(bool on);
    ButtonLook Style() const { return style_; }
    void SetStyle(ButtonLook style);
    // The picture a graphical button shows: a picture description or resource name.
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string picture);

    // A person clicks the button: it takes the focus, then Click. Nothing for a disabled or
    // hidden button.
    void Click();
    std::function<void()> OnClick;

protected:
    bool FocusableKind() const override { return true; }
    void DefaultKeyPress(int16_t keyAscii) override;

private:
    friend class Form;
    void RaiseClick();

    std::string caption_;
    ButtonLook style_ = ButtonLook::Standard;
    std::string picture_;
};

}  // namespace forms
