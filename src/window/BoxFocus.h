// The box focus rules: while either box has the focus no control of TabControls is a tab stop,
// the palette is closed and the toolbar shows the box's format; the box that last received the
// focus is the active box.
#pragma once
#include <vector>

#include "forms/Control.h"

namespace rtfbox {
class RtfBox;
}

namespace window {

class frmVADirazo;

class BoxFocus {
public:
    explicit BoxFocus(frmVADirazo& form);

    // TabControls in their order: the three combo boxes, the boxes, the match display, the
    // display-colour buttons 0 to 3.
    void CollectTabControls();
    void ReleaseTabControls();
    const std::vector<forms::Control*>& TabControls() const { return tabControls_; }
    void SetTabStops(bool on);

    void BoxGotFocus(rtfbox::RtfBox& box);
    void BoxLostFocus();
    bool BoxHasFocus() const { return boxHasFocus_; }

    rtfbox::RtfBox* ActiveBox() const { return activeBox_; }
    void SetActiveBox(rtfbox::RtfBox* box) { activeBox_ = box; }

private:
    frmVADirazo& form_;
    std::vector<forms::Control*> tabControls_;
    bool boxHasFocus_ = false;
    rtfbox::RtfBox* activeBox_ = nullptr;
};

}  // namespace window
