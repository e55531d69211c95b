// Toolbar actions and the toolbar's view of the format at the cursor.
#include "window/ToolbarDispatch.h"

#include "window/StyleButtons.h"

#include <functional>
#include <map>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "rtfbox/RtfBox.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "window/WindowLayout.h"
#include "window/frmVADirazo.h"
#include "workflow/clsPPTCommunicate.h"
#include "workflow/modGeneral.h"

namespace window {

namespace {

tmbridge::clsCorvaneCommunicate& Memory() { return tmbridge::RequireTranslationMemoryBridge(); }

// Runs one step of a refresh that must not stop at a failing step.
template <class Step>
void Try(Step&& step) {
    try {
        step();
    } catch (const automation::Error&) {
    }
}

}  // namespace

ToolbarDispatch::ToolbarDispatch(frmVADirazo& form) : form_(form) {}

void ToolbarDispatch::RunCorvaneAction(const std::string& key) {
    static const std::map<std::string, std::function<void(frmVADirazo&)>> kActions = {
        {"Open", [](frmVADirazo&) { workflow::SegmentOpen(); }},
        {"OpenGet", [](frmVADirazo&) { workflow::SegmentOpenGet(); }},
        {"Get", [](frmVADirazo&) { Memory().GetTranslation(); }},
        {"View", [](frmVADirazo&) { workflow::SegmentPreview(); }},
        {"RestoreSource", [](frmVADirazo&) { workflow::SegmentRestoreSource(); }},
        {"CopySource", [](frmVADirazo& form) { form.CopySource(); }},
        {"SetCloseOpenGet", [](frmVADirazo&) { workflow::SegmentSetCloseOpenGet(); }},
        {"Fuzzy", [](frmVADirazo&) { workflow::SegmentTranslateToFuzzy(); }},
        {"SetClose", [](frmVADirazo&) { workflow::SegmentSetClose(); }},
        // Close stores nothing in the memory: the add-in saves the segment, the window goes.
        {"Close",
         [](frmVADirazo& form) {
             workflow::RequirePresentationBridge().SaveSegment();
             form.Hide();
         }},
        {"Concordance", [](frmVADirazo&) { Memory().Concordance(); }},
        {"CurrentPlace", [](frmVADirazo&) { Memory().GetPlaceable(); }},
        {"NextPlace", [](frmVADirazo&) { Memory().GetNextPlaceable(); }},
        {"PrevPlace", [](frmVADirazo&) { Memory().GetPrevPlaceable(); }},
        {"CurrentTerm", [](frmVADirazo&) { Memory().GetTerm(); }},
        {"NextTerm", [](frmVADirazo&) { Memory().GetNextTerm(); }},
        {"PrevTerm", [](frmVADirazo&) { Memory().GetPreviousTerm(); }},
    };
    if (auto it = kActions.find(key); it != kActions.end()) it->second(form_);
}

void ToolbarDispatch::CorvaneButtonClicked(forms::ToolbarButton& button) {
    button.SetValue(forms::ButtonValue::Pressed);
    const std::string key = button.Key();
    RunCorvaneAction(key);
    // A command may have hidden and unloaded the window; then there is nothing left to show.
    if (!form_.Loaded()) return;
    form_.ToolsCorvane().Button(key).SetValue(forms::ButtonValue::Unpressed);
    UpdateUIFromBox();
}

void ToolbarDispatch::HidePalettes(const std::string& which, const std::string& notThis) {
    if ((which != "All" && which != "Colour") || notThis == "Colour") return;
    form_.ToolsPP().Button("Colour").SetValue(forms::ButtonValue::Unpressed);
    form_.PicColours().SetVisible(false);
    PlaceColourBar(form_, 0);
}

void ToolbarDispatch::UpdateUIFromBox() {
    if (!form_.Visible()) return;
    rtfbox::RtfBox& box = form_.ActiveBox();
    // A box the user is typing into keeps its text: leaving it applies what was typed.
    const auto show = [](forms::ComboBox& comboBox, const std::string& text) {
        if (!comboBox.HasFocus()) comboBox.SetText(text);
    };
    Try([&] { show(form_.cmboZoom(), automation::NumberText(static_cast<int64_t>(box.Editor().Zoom())) + "%"); });
    rtfbox::Format format = box.Editor().SelFormat();
    Try([&] { show(form_.cmboSize(), automation::SingleText(format.Size())); });
    Try([&] { show(form_.cmboFont(), format.Font().Name()); });
    for (const StyleButton& style : kStyleButtons) {
        Try([&] { form_.ToolsPP().Button(style.key).SetValue(PressedIf((format.*style.get)())); });
    }
    Try([&] { form_.ColBlock().SetBackColor(format.Colour().Value()); });
}

}  // namespace window
