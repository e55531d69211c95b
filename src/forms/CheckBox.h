// A check box: unchecked, checked or grayed. Click is raised whenever the value changes,
// whether a person or the code changed it.
#pragma once
#include <functional>
#include <string>

#include "forms/Control.h"

namespace forms {

enum class CheckValue : int16_t { Unchecked = 0, Checked = 1, Grayed = 2 };

class CheckBox : public Control {
public:
    explicit CheckBox(const ControlSite& site);
    std::string_view TypeName() const override { return "CheckBox"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    CheckValue Value() const { return value_; }
    void SetValue(CheckValue value);

    // A person clicks the box: it takes the focus; unchecked becomes checked, checked or
    // grayed becomes unchecked.
    void Click();
    std::function<void()> OnClick;

protected:
    bool FocusableKind() const override { return true; }
    void DefaultKeyPress(int16_t keyAscii) override;

private:
    std::string caption_;
    CheckValue value_ = CheckValue::Unchecked;
};

}  // namespace forms
