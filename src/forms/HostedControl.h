// The slot for an outside control that a form embeds (a rich-text box, a look-up control): the
// slot takes part in the focus and the tab order, hands the keys it receives to its key events
// for the host to forward, and lets the outside control ask for the focus.
#pragma once
#include <any>
#include <functional>

#include "forms/Control.h"

namespace forms {

class HostedControl : public Control {
public:
    explicit HostedControl(const ControlSite& site);
    std::string_view TypeName() const override { return "HostedControl"; }

    // Whether the outside control takes the focus at all (on by default; a control without a
    // window, such as a look-up component, turns it off).
    bool Focusable() const { return focusable_; }
    void SetFocusable(bool on);
    // Whether plain Tab goes to the outside control (a rich-text box types a tab); Ctrl+Tab
    // then still moves the focus on.
    bool AcceptsTab() const { return acceptsTab_; }
    void SetAcceptsTab(bool on);

    // The outside control asks for the focus (a person clicked into it). Returns false, and
    // changes nothing, when the slot cannot take the focus now.
    bool RequestFocus();

    // Raised after the slot's place, size or visibility changed, so the host can move the
    // outside control; the handler may set the size again.
    std::function<void()> OnLayoutChanged;

    // The outside control itself, for views that show it (a pointer to it, typed as its host
    // put it); empty when the host gave none.
    const std::any& Content() const { return content_; }
    void SetContent(std::any content) { content_ = std::move(content); }

protected:
    bool FocusableKind() const override { return focusable_; }
    bool KeepsTab() const override { return acceptsTab_; }
    void GeometryChanged(Twips oldWidth, Twips oldHeight) override;
    void VisibilityChanged() override;

private:
    bool focusable_ = true;
    bool acceptsTab_ = false;
    bool reporting_ = false;
    std::any content_;
};

}  // namespace forms
