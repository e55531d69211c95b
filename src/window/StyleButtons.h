// The formatting toolbar's style buttons and the format attribute each one shows and sets.
#pragma once
#include "forms/Toolbar.h"
#include "rtfbox/Format.h"

namespace window {

struct StyleButton {
    const char* key;  // the button on ToolsPP
    bool (rtfbox::Format::*get)() const;
    void (rtfbox::Format::*set)(bool);
};

inline constexpr StyleButton kStyleButtons[] = {
    {"Bold", &rtfbox::Format::Bold, &rtfbox::Format::SetBold},
    {"Italic", &rtfbox::Format::Italic, &rtfbox::Format::SetItalic},
    {"Underline", &rtfbox::Format::Underline, &rtfbox::Format::SetUnderline},
    {"Emboss", &rtfbox::Format::Emboss, &rtfbox::Format::SetEmboss},
    {"Shadow", &rtfbox::Format::Shadow, &rtfbox::Format::SetShadow},
};

inline forms::ButtonValue PressedIf(bool on) { return on ? forms::ButtonValue::Pressed : forms::ButtonValue::Unpressed; }

}  // namespace window
