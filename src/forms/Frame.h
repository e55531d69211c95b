// A frame: a container with an optional caption and border; a borderless frame with a
// background colour serves as a coloured bar.
#pragma once
#include <string>

#include "forms/Container.h"
#include "forms/Control.h"

namespace forms {

class Frame : public Control, public Container {
public:
    explicit Frame(const ControlSite& site);
    std::string_view TypeName() const override { return "Frame"; }
    Form& OwnerForm() override { return ParentForm(); }
    Control* AsControl() override { return this; }
    const Control* AsControl() const override { return this; }

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    ControlBorder BorderStyle() const { return border_; }
    void SetBorderStyle(ControlBorder border);

private:
    std::string caption_;
    ControlBorder border_ = ControlBorder::FixedSingle;
};

}  // namespace forms
