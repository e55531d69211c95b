// A label: a caption that never takes the focus.
#pragma once
#include <functional>
#include <string>

#include "forms/Control.h"

namespace forms {

class Label : public Control {
public:
    explicit Label(const ControlSite& site);
    std::string_view TypeName() const override { return "Label"; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    forms::Alignment Alignment() const { return alignment_; }
    void SetAlignment(forms::Alignment alignment);
    ControlBorder BorderStyle() const { return border_; }
    void SetBorderStyle(ControlBorder border);

    // A person clicks the label.
    void Click();
    std::function<void()> OnClick;

private:
    std::string caption_;
    forms::Alignment alignment_ = forms::Alignment::Left;
    ControlBorder border_ = ControlBorder::None;
};

}  // namespace forms
