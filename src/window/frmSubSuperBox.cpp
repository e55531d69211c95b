// The superscript/subscript dialog: controls, captions and the handlers' cascade.
#include "window/frmSubSuperBox.h"

#include "automation/Conversions.h"
#include "automation/Utf8.h"
#include "component/modMessages.h"
#include "rtfbox/Editor.h"

namespace window {

namespace {

// Outer size in twips, title bar and frame included. The control positions in CreateControls are
// laid out to fit it, so change both together.
constexpr forms::Twips kOuterWidth = 4050, kOuterHeight = 1830;
constexpr int32_t kMinOffset = -100, kMaxOffset = 100;
// Checking Superscript on a text at or below 0 starts at 30; checking Subscript at -25.
constexpr const char* kSuperscriptStart = "30";
constexpr const char* kSubscriptStart = "-25";
// A longer text (a pasted number, say) cannot be an offset.
constexpr std::size_t kLongestOffsetText = 5;
// Key codes as OffsetKeyPress receives them. Codes up to 20 pass, which lets Backspace (8)
// through.
constexpr int16_t kEnter = 13, kTab = 9, kEscape = 27, kLastControlCharacterPassed = 20;
// Message numbers that SetCaptions hands to component::Message.
constexpr int kCaption = 2, kSuperscript = 3, kSubscript = 4, kOffset = 5, kOK = 6, kCancel = 7;

bool Checked(const forms::CheckBox& box) { return box.Value() == forms::CheckValue::Checked; }

}  // namespace

// The dialog keeps a reference to the editor, so the editor must outlive it. Controls come first
// because WireEvents dereferences their pointers, and the initial "0" is set before a handler is
// attached.
frmSubSuperBox::frmSubSuperBox(rtfbox::Editor& target) : Form("frmSubSuperBox"), target_(target) {
    CreateControls();
    WireEvents();
}

void frmSubSuperBox::CreateControls() {
    SetBorderStyle(forms::BorderStyle::FixedDialog);
    SetMinButton(false);
    SetMaxButton(false);
    SetShowInTaskbar(false);
    SetStartUpPosition(forms::StartUpPosition::CenterOwner);
    Move(0, 0, kOuterWidth, kOuterHeight);
    chkSuper_ = &Add<forms::CheckBox>("chkSuper");
    // The check boxes run up to the buttons' column, so "Hochgestellt" and "Superíndice" fit.
    chkSuper_->Move(480, 360, 1980, 255);
    lblOffset_ = &Add<forms::Label>("lblOffset");
    lblOffset_->Move(75, 720, 1380, 255);
    lblOffset_->SetAlignment(forms::Alignment::Right);
    txtOffset_ = &Add<forms::TextBox>("txtOffset");
    txtOffset_->Move(1560, 675, 495, 330);
    txtOffset_->SetText("0");
    // The spin button overlaps the text box by 15 twips: the text box ends at 1560 + 495 = 2055
    // and the spin button starts at 2040.
    spnOffset_ = &Add<forms::SpinButton>("spnOffset");
    spnOffset_->Move(2040, 675, 255, 330);
    chkSub_ = &Add<forms::CheckBox>("chkSub");
    chkSub_->Move(480, 1080, 1980, 255);
    butOK_ = &Add<forms::CommandButton>("butOK");
    butOK_->Move(2640, 120, 1215, 375);
    butOK_->SetDefault(true);
    butCancel_ = &Add<forms::CommandButton>("butCancel");
    butCancel_->Move(2640, 600, 1215, 375);
    butCancel_->SetCancel(true);
}

void frmSubSuperBox::WireEvents() {
    OnLoad = [this] { LoadDialog(); };
    chkSuper_->OnClick = [this] { SuperClicked(); };
    chkSub_->OnClick = [this] { SubClicked(); };
    spnOffset_->OnChange = [this] { SpinChanged(); };
    txtOffset_->OnKeyPress = [this](int16_t& key) { OffsetKeyPress(key); };
    butOK_->OnClick = [this] { Confirm(); };
    butCancel_->OnClick = [this] { Unload(); };
}

void frmSubSuperBox::SetCaptions() {
    using component::Message;
    SetCaption(Message(kCaption));
    lblOffset_->SetCaption(Message(kOffset));
    chkSub_->SetCaption(Message(kSubscript));
    chkSuper_->SetCaption(Message(kSuperscript));
    butOK_->SetCaption(Message(kOK));
    butCancel_->SetCaption(Message(kCancel));
}

// The spin button gets its range before UpdateControls sets its value, so the offset read from the
// selection meets the right limits.
void frmSubSuperBox::LoadDialog() {
    SetCaptions();
    spnOffset_->SetMin(kMinOffset);
    spnOffset_->SetMax(kMaxOffset);
    txtOffset_->SetText(automation::SingleText(target_.SelFormat().Offset()));
    UpdateControls();
}

// Parses the text afresh on each call, so a caller sees what a nested handler has just written.
double frmSubSuperBox::Number() const { return automation::LeadingNumber(txtOffset_->Text()); }

void frmSubSuperBox::UpdateControls() {
    // The length test comes before the limits: "100000" has six characters and becomes 0, while
    // "250" passes and is then cut to 100.
    if (automation::CodePointCount(txtOffset_->Text()) > kLongestOffsetText) txtOffset_->SetText("0");
    if (Number() > kMaxOffset) {
        txtOffset_->SetText(std::to_string(kMaxOffset));
    } else if (Number() < kMinOffset) {
        txtOffset_->SetText(std::to_string(kMinOffset));
    }
    // Taken once, before the cascade. Going from 30 to -10, unchecking Superscript writes "0" and
    // checking Subscript then writes "-25", but this copy still holds -10.
    const int16_t value = automation::RoundToInt16(Number());
    // Setting a box raises its click handler when its state changes, which may set the text and
    // come back here: the order below is what makes the cascade end where it must.
    if (value > 0) {
        chkSub_->SetValue(forms::CheckValue::Unchecked);
        chkSuper_->SetValue(forms::CheckValue::Checked);
    } else if (value < 0) {
        chkSuper_->SetValue(forms::CheckValue::Unchecked);
        chkSub_->SetValue(forms::CheckValue::Checked);
    } else {
        chkSuper_->SetValue(forms::CheckValue::Unchecked);
        chkSub_->SetValue(forms::CheckValue::Unchecked);
        // Replaces a text that only rounds to zero, such as "0.4".
        txtOffset_->SetText("0");
    }
    // Comes last so that the spin button ends on the value taken above, not on one a nested call
    // left. Where this raises OnChange, SpinChanged writes the same value back into the text.
    spnOffset_->SetValue(value);
}

void frmSubSuperBox::SuperClicked() {
    if (Checked(*chkSuper_)) {
        // UpdateControls checks this box too, for a text such as "10"; that is not below 1, so it
        // stays. Only a click at 0 or below brings in the starting value.
        if (Number() < 1) txtOffset_->SetText(kSuperscriptStart);
    } else {
        txtOffset_->SetText("0");
    }
    UpdateControls();
}

void frmSubSuperBox::SubClicked() {
    if (Checked(*chkSub_)) {
        // The mirror of SuperClicked: -1 and below are kept. A click at 30 writes -25, and
        // UpdateControls then unchecks Superscript.
        if (Number() > -1) txtOffset_->SetText(kSubscriptStart);
    } else {
        txtOffset_->SetText("0");
    }
    UpdateControls();
}

void frmSubSuperBox::SpinChanged() {
    txtOffset_->SetText(automation::NumberText(int64_t{spnOffset_->Value()}));
    UpdateControls();
    // LoadDialog can arrive here through the spin button before the dialog is shown, when the
    // focus must not be moved.
    if (!Visible()) return;
    txtOffset_->SetFocus();
    // The length is counted in code points, as in UpdateControls. With the number selected, the
    // next typed digit replaces it.
    txtOffset_->SetSelLength(automation::CodePointCount(txtOffset_->Text()));
}

// Setting the key to 0 discards it. Enter and Tab are left unchanged after the controls are
// brought into line, so they keep their usual effect.
void frmSubSuperBox::OffsetKeyPress(int16_t& key) {
    if (key == kEnter || key == kTab) {
        UpdateControls();
        return;
    }
    // Esc belongs to the Cancel button, wherever the focus is.
    if (key == kEscape) return;
    const bool digit = key >= '0' && key <= '9';
    // A minus sign is accepted at any position and a decimal point is refused.
    if (!digit && key != '-' && key > kLastControlCharacterPassed) key = 0;
}

void frmSubSuperBox::Confirm() {
    // Typing alone does not adjust the text, so it may still be out of range here: "250" followed
    // by a click on OK is applied as 100.
    UpdateControls();
    // If setting the offset throws, Unload is not reached and the dialog stays open.
    target_.SelFormat().SetOffset(static_cast<float>(Number()));
    Unload();
}

}  // namespace window
