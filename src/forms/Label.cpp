// Labels.
#include "forms/Label.h"

namespace forms {

// Stores a label's caption, alignment and border and reports changes through Changed(); an equal
// caption is ignored, while the other two setters report even an equal value.
Label::Label(const ControlSite& site) : Control(site) {}

void Label::SetCaption(std::string caption) {
    if (caption == caption_) return;
    caption_ = std::move(caption);
    Changed();
}

void Label::SetAlignment(forms::Alignment alignment) {
    alignment_ = alignment;
    Changed();
}

void Label::SetBorderStyle(ControlBorder border) {
    border_ = border;
    Changed();
}

void Label::Click() {
    if (AcceptsUserInput() && OnClick) OnClick();
}

}  // namespace forms
