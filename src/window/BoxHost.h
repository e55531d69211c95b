// Seats an RTF box in its slot on the window: the slot takes part in the form's focus and tab
// order and forwards the keys it receives; the box asks the slot for the focus and hears when
// it gets and loses it.
#pragma once
#include <memory>

#include "forms/HostedControl.h"
#include "rtfbox/RtfBox.h"

namespace window {

class BoxHost {
public:
    explicit BoxHost(forms::HostedControl& slot);
    BoxHost(const BoxHost&) = delete;
    BoxHost& operator=(const BoxHost&) = delete;

    rtfbox::RtfBox& box() { return *box_; }
    forms::HostedControl& slot() { return slot_; }
    // Lets go of what the box holds (its content and format table); the box stays usable.
    void ReleaseContent();

private:
    forms::HostedControl& slot_;
    std::unique_ptr<rtfbox::RtfBox> box_;
};

}  // namespace window
