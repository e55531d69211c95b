// The formatting toolbar's actions.
#include "window/FormattingDispatch.h"

#include <string>

#include "platform/Platform.h"
#include "rtfbox/RtfBox.h"
#include "window/ColourPalette.h"
#include "window/frmSubSuperBox.h"
#include "window/StyleButtons.h"
#include "window/frmVADirazo.h"

namespace window {

FormattingDispatch::FormattingDispatch(frmVADirazo& form, ColourPalette& palette) : form_(form), palette_(palette) {}

void FormattingDispatch::ButtonClicked(forms::ToolbarButton& button) {
    const std::string key = button.Key();
    if (key == "Colour") {
        ToggleColourPalette();
    } else if (key == "SubSuper") {
        ShowSubSuperDialog();
    } else if (key == "Painter") {
        TogglePainter();
    } else if (key == "ShowAll") {
        ToggleShowAll();
    } else if (key == "Help") {
        // The window's F1 opens the help file of the interface language.
        platform::Current().keyboard().SendKeys("{F1}");
    } else {
        ToggleStyle(button);
    }
    // Through both boxes' focus rules, so the target ends focused and the toolbar refreshed;
    // a palette just opened keeps the focus where it is.
    if (form_.Visible() && !form_.PicColours().Visible()) {
        form_.FocusBox(form_.SourceText());
        form_.FocusBox(form_.TargetText());
    }
}

void FormattingDispatch::ToggleStyle(forms::ToolbarButton& button) {
    for (const StyleButton& style : kStyleButtons) {
        if (button.Key() != style.key) continue;
        rtfbox::Format format = form_.TargetText().Editor().SelFormat();
        (format.*style.set)(!(format.*style.get)());
        button.SetValue(PressedIf((format.*style.get)()));
        return;
    }
}

void FormattingDispatch::ToggleColourPalette() {
    // Closes every palette but this one; the window has no other.
    form_.HidePalettes("All", "Colour");
    if (form_.PicColours().Visible()) {
        form_.HidePalettes("All", "");
    } else {
        palette_.ShowColours();
    }
}

void FormattingDispatch::ShowSubSuperDialog() {
    // A fresh dialog for each showing: nothing survives between them.
    frmSubSuperBox dialog(form_.TargetText().Editor());
    dialog.Load();
    dialog.ShowModal(&form_);
}

void FormattingDispatch::TogglePainter() {
    forms::ToolbarButton& button = form_.ToolsPP().Button("Painter");
    if (formatPainting_) {
        // The box offers no call to stop painting; only the button is released.
        formatPainting_ = false;
        button.SetValue(forms::ButtonValue::Unpressed);
        return;
    }
    formatPainting_ = true;
    rtfbox::Format from = form_.SourceText().Editor().SelFormat();
    rtfbox::RtfBox& target = form_.TargetText();
    rtfbox::Format to = target.Editor().SelFormat();
    to.SetBold(from.Bold());
    to.SetItalic(from.Italic());
    to.SetUnderline(from.Underline());
    to.SetEmboss(from.Emboss());
    to.SetShadow(from.Shadow());
    to.SetOffset(from.Offset());
    to.Colour().SetValue(from.Colour().Value());
    to.SetSize(from.Size());
    to.Font().SetName(from.Font().Name());
    to.Font().SetCharset(from.Font().Charset());
    target.StartPainter();
    button.SetValue(forms::ButtonValue::Pressed);
}

void FormattingDispatch::PainterDone() {
    form_.ToolsPP().Button("Painter").SetValue(forms::ButtonValue::Unpressed);
    formatPainting_ = false;
}

void FormattingDispatch::ToggleShowAll() {
    rtfbox::RtfBox& target = form_.TargetText();
    target.SetShowAll(!target.ShowAll());
    const bool on = target.ShowAll();
    form_.SourceText().SetShowAll(on);
    form_.ToolsPP().Button("ShowAll").SetValue(PressedIf(on));
}

}  // namespace window
