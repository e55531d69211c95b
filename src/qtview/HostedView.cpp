// The view of a slot for an outside control: an RTF box's own view when the slot holds a box,
// otherwise an empty widget (a look-up control has no window).
#include <any>

#include "forms/HostedControl.h"
#include "qtview/ControlView.h"
#include "qtview/ControlViews.h"
#include "qtview/RtfBoxView.h"
#include "rtfbox/RtfBox.h"

namespace qtview {
namespace {

class HostedView : public ControlView {
public:
    HostedView(forms::HostedControl& slot, QWidget* widget) : ControlView(slot, widget) {}

protected:
    void SyncKind() override {
        if (auto* box = dynamic_cast<RtfBoxView*>(widget())) box->Sync();
    }
};

}  // namespace

std::unique_ptr<ControlView> MakeHostedView(forms::Control& control, QWidget* parent) {
    auto& slot = static_cast<forms::HostedControl&>(control);
    QWidget* widget = nullptr;
    if (auto* const* box = std::any_cast<rtfbox::RtfBox*>(&slot.Content())) {
        widget = new RtfBoxView(slot, **box, parent);
    } else {
        widget = new QWidget(parent);
    }
    return std::make_unique<HostedView>(slot, widget);
}

}  // namespace qtview
