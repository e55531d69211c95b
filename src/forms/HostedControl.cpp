// The slot of an outside control.
#include "forms/HostedControl.h"

namespace forms {

HostedControl::HostedControl(const ControlSite& site) : Control(site) {
    SetBackColor(system_colour::Window);
    SetForeColor(system_colour::WindowText);
}

void HostedControl::SetFocusable(bool on) {
    if (on == focusable_) return;
    focusable_ = on;
    Changed();
    FocusMayHaveGone();
}

void HostedControl::SetAcceptsTab(bool on) { acceptsTab_ = on; }

bool HostedControl::RequestFocus() {
    if (!CanTakeFocus()) return false;
    if (!HasFocus()) SetFocus();
    return HasFocus();
}

void HostedControl::GeometryChanged(Twips, Twips) {
    // A size the host sets from inside the handler is its own doing: it is not reported back.
    if (reporting_ || !OnLayoutChanged) return;
    reporting_ = true;
    struct Leave {
        bool& flag;
        ~Leave() { flag = false; }
    } leave{reporting_};
    OnLayoutChanged();
}

void HostedControl::VisibilityChanged() { GeometryChanged(Width(), Height()); }

}  // namespace forms
