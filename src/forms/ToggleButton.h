// A toggle button that stays pressed or unpressed. Setting Value from code raises the same
// Change and Click as a person's click, but only when the value really changes.
#pragma once
#include <functional>
#include <string>

#include "forms/Control.h"

namespace forms {

class ToggleButton : public Control {
public:
    explicit ToggleButton(const ControlSite& site);
    std::string_view TypeName() const override { return "ToggleButton"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    // True when pressed. Raises Change, then Click, when the value changes.
    bool Value() const { return value_; }
    void SetValue(bool pressed);
    // Whether a click moves the focus to the button (on by default).
    bool TakeFocusOnClick() const { return takeFocusOnClick_; }
    void SetTakeFocusOnClick(bool on);

    // A person clicks the button: the focus (when TakeFocusOnClick), then the value flips.
    void Click();
    std::function<void()> OnChange;
    std::function<void()> OnClick;

protected:
    bool FocusableKind() const override { return true; }
    void DefaultKeyPress(int16_t keyAscii) override;

private:
    std::string caption_;
    bool value_ = false;
    bool takeFocusOnClick_ = true;
};

}  // namespace forms
