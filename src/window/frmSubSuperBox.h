// The superscript/subscript dialog: sets the baseline offset (percent, -100 to 100; positive
// raises the text, negative lowers it) of the target box's format at the selection. The text
// box, the two check boxes and the spin button follow one another; OK applies the offset and
// Cancel (or Esc, wherever the focus is) leaves it as it was.
#pragma once
#include <string>

#include "forms/Forms.h"

namespace rtfbox {
class Editor;
}

namespace window {

class frmSubSuperBox : public forms::Form {
public:
    // The dialog works on the format at the selection of `target`.
    explicit frmSubSuperBox(rtfbox::Editor& target);

    forms::CheckBox& chkSuper() { return *chkSuper_; }
    forms::CheckBox& chkSub() { return *chkSub_; }
    forms::Label& lblOffset() { return *lblOffset_; }
    forms::TextBox& txtOffset() { return *txtOffset_; }
    forms::SpinButton& spnOffset() { return *spnOffset_; }
    forms::CommandButton& butOK() { return *butOK_; }
    forms::CommandButton& butCancel() { return *butCancel_; }

    // Brings the text, the check boxes and the spin button into line: a text longer than five
    // characters becomes 0, the number is kept within -100 ... 100, and its whole value chooses
    // the check box and sets the spin button.
    void UpdateControls();

private:
    void CreateControls();
    void WireEvents();
    void SetCaptions();
    void LoadDialog();
    void SuperClicked();
    void SubClicked();
    void SpinChanged();
    void OffsetKeyPress(int16_t& keyAscii);
    void Confirm();
    double Number() const;

    rtfbox::Editor& target_;
    forms::CheckBox* chkSuper_ = nullptr;
    forms::Label* lblOffset_ = nullptr;
    forms::TextBox* txtOffset_ = nullptr;
    forms::SpinButton* spnOffset_ = nullptr;
    forms::CheckBox* chkSub_ = nullptr;
    forms::CommandButton* butOK_ = nullptr;
    forms::CommandButton* butCancel_ = nullptr;
};

}  // namespace window
