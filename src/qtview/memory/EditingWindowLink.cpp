// Reaching the editing window's controls by their names in the forms model.
#include "qtview/memory/EditingWindowLink.h"

#include <any>
#include <cstdlib>

#include "forms/CommandButton.h"
#include "forms/Desktop.h"
#include "forms/Form.h"
#include "forms/HostedControl.h"
#include "forms/Toolbar.h"
#include "rtfbox/RtfBox.h"

namespace qtview {
namespace {

// Works the editing window from outside by finding its controls by name in the forms model, then
// clicking them or writing to the target box. Each action looks the form up anew, so no pointer is
// kept that could outlive the window, and returns false when the form or a needed control is not
// found. An action that was carried out ends in FocusTarget().
constexpr int kPreviousMatch = 0, kNextMatch = 1;  // indexes of the match display's buttons

rtfbox::RtfBox* TargetBox(forms::Form& form) {
    // A control of another type gives nullptr here, and the pointer form of any_cast below gives
    // null instead of throwing when the slot holds something else.
    auto* slot = dynamic_cast<forms::HostedControl*>(form.Find("TargetText"));
    if (!slot) return nullptr;
    auto* const* box = std::any_cast<rtfbox::RtfBox*>(&slot->Content());
    return box ? *box : nullptr;
}

}  // namespace

forms::Form* EditingWindowLink::Form() {
    for (forms::Form* form : forms::Desktop::Instance().LoadedForms())
        if (form->Name() == kFormName) return form;
    return nullptr;
}

rtfbox::RtfBox* EditingWindowLink::TargetBox() {
    forms::Form* form = Form();
    return form ? qtview::TargetBox(*form) : nullptr;
}

bool EditingWindowLink::StepMatches(int steps) {
    forms::Form* form = Form();
    if (!form) return false;
    auto* button = dynamic_cast<forms::CommandButton*>(form->Find("Navigate", steps < 0 ? kPreviousMatch : kNextMatch));
    if (!button) return false;
    // Asked again before each click, since a click may disable the button. StepMatches(-3) clicks
    // the left button up to three times, and the result is true even when it stopped early.
    for (int i = 0; i < std::abs(steps) && button->EffectivelyEnabled(); ++i) button->Click();
    FocusTarget();
    return true;
}

bool EditingWindowLink::ClickMemoryButton(const std::string& key) {
    forms::Form* form = Form();
    if (!form) return false;
    auto* toolbar = dynamic_cast<forms::Toolbar*>(form->Find("ToolsCorvane"));
    // The order matters: Button(key) is reached only for a key the toolbar has.
    if (!toolbar || !toolbar->HasButton(key) || !toolbar->Button(key).Enabled()) return false;
    toolbar->ClickButton(key);
    FocusTarget();
    return true;
}

bool EditingWindowLink::TypeIntoTarget(const std::string& text) {
    forms::Form* form = Form();
    rtfbox::RtfBox* box = form ? qtview::TargetBox(*form) : nullptr;
    // Empty text is refused before the editor is touched, so the selection stays as it is.
    if (!box || text.empty()) return false;
    rtfbox::Editor& editor = box->Editor();
    editor.Selection().TypeText(text);
    editor.Refresh();
    FocusTarget();
    return true;
}

bool EditingWindowLink::ReplaceTarget(const std::string& rtf) {
    forms::Form* form = Form();
    rtfbox::RtfBox* box = form ? qtview::TargetBox(*form) : nullptr;
    if (!box || rtf.empty()) return false;
    rtfbox::Editor& editor = box->Editor();
    editor.SetRTF(rtf);
    editor.Refresh();
    FocusTarget();
    return true;
}

void EditingWindowLink::FocusTarget() {
    forms::Form* form = Form();
    // A hidden form or a disabled box is left alone, without an error.
    if (!form || !form->Visible()) return;
    if (forms::Control* target = form->Find("TargetText"); target && target->EffectivelyEnabled()) target->SetFocus();
}

}  // namespace qtview
