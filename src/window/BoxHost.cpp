// Wiring between a box and its slot.
#include "window/BoxHost.h"

namespace window {

BoxHost::BoxHost(forms::HostedControl& slot) : slot_(slot), box_(std::make_unique<rtfbox::RtfBox>()) {
    // A box types a tab itself; Ctrl+Tab still moves the focus on.
    slot_.SetAcceptsTab(true);
    slot_.SetContent(box_.get());
    box_->focusRequest = [this] { slot_.RequestFocus(); };
    slot_.OnGotFocus = [this] { box_->NotifyGotFocus(); };
    slot_.OnLostFocus = [this] { box_->NotifyLostFocus(); };
    // Keys the form lets through reach the box, which raises its own KeyDown and edits.
    slot_.OnKeyDown = [this](int16_t& keyCode, int16_t shift) {
        if (keyCode != 0) box_->KeyDown(keyCode, shift);
    };
    slot_.OnKeyPress = [this](int16_t& keyAscii) {
        // Control characters (Backspace, Escape) arrive as keys, which the box has seen already.
        if (keyAscii >= 32 || keyAscii == '\t' || keyAscii == '\r') {
            box_->KeyPress(static_cast<char32_t>(static_cast<uint16_t>(keyAscii)));
        }
    };
}

void BoxHost::ReleaseContent() { box_->Editor().Clear(); }

}  // namespace window
