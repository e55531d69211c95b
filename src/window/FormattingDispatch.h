// The formatting toolbar's clicks: the five style buttons, the colour palette, the superscript
// dialog, the format painter, the formatting marks and help. Every click but the one that
// opens the palette ends with the focus in the target box, so the toolbar then shows its format.
#pragma once

namespace forms {
class ToolbarButton;
}

namespace window {

class ColourPalette;
class frmVADirazo;

class FormattingDispatch {
public:
    FormattingDispatch(frmVADirazo& form, ColourPalette& palette);

    void ButtonClicked(forms::ToolbarButton& button);
    // The target box has painted the copied format onto the user's selection.
    void PainterDone();
    // True from the click that arms the format painter until it is released.
    bool FormatPainting() const { return formatPainting_; }

private:
    void ToggleStyle(forms::ToolbarButton& button);
    void ToggleColourPalette();
    void ShowSubSuperDialog();
    void TogglePainter();
    void ToggleShowAll();

    frmVADirazo& form_;
    ColourPalette& palette_;
    bool formatPainting_ = false;
};

}  // namespace window
