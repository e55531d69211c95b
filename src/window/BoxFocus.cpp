// The box focus rules and the TabControls list.
#include "window/BoxFocus.h"

#include "window/frmVADirazo.h"

namespace window {

BoxFocus::BoxFocus(frmVADirazo& form) : form_(form) {}

// Assigns the whole list, so a repeated call does not add controls twice. The pointers are not
// owned.
void BoxFocus::CollectTabControls() {
    tabControls_ = {&form_.cmboFont(),   &form_.cmboSize(),   &form_.cmboZoom(),  &form_.SourceSlot(),
                    &form_.TargetSlot(), &form_.Navigate(0),  &form_.Navigate(1), &form_.Navigate(2),
                    &form_.butBackCol(0), &form_.butBackCol(1), &form_.butBackCol(2), &form_.butBackCol(3)};
}

void BoxFocus::ReleaseTabControls() {
    // With the list empty, a later SetTabStops does nothing instead of reaching for controls that
    // may be gone.
    tabControls_.clear();
    activeBox_ = nullptr;
}

void BoxFocus::SetTabStops(bool on) {
    for (forms::Control* control : tabControls_) control->SetTabStop(on);
}

void BoxFocus::BoxGotFocus(rtfbox::RtfBox& box) {
    SetTabStops(false);
    boxHasFocus_ = true;
    form_.HidePalettes("All", "");
    activeBox_ = &box;
    form_.UpdateUIFromBox();
}

// The active box is kept, so a toolbar control that takes the focus still has a box to act on.
void BoxFocus::BoxLostFocus() {
    SetTabStops(true);
    boxHasFocus_ = false;
}

}  // namespace window
