// The shared properties of controls, and how they reach the form's focus and observer.
#include "forms/Control.h"

#include "forms/Container.h"
#include "forms/Errors.h"
#include "forms/Form.h"

namespace forms {

// Holds the state shared by all controls and passes its changes on to the form. A typical setter
// returns early on an equal value, stores the new one, calls Changed, and then runs the virtual
// hook for derived classes. Focus belongs to the form, so visibility and enabled changes also ask
// it to recheck the active control.
Control::Control(const ControlSite& site)
    : form_(site.form()),
      parent_(site.parent()),
      name_(site.name()),
      index_(site.index()),
      backColor_(system_colour::ButtonFace),
      foreColor_(system_colour::ButtonText),
      fontName_(site.form().FontName()) {}

Control::~Control() = default;

// The four single setters go through Move, so they share its size check and its one notification.
void Control::SetLeft(Twips left) { Move(left, top_, width_, height_); }
void Control::SetTop(Twips top) { Move(left_, top, width_, height_); }
void Control::SetWidth(Twips width) { Move(left_, top_, width, height_); }
void Control::SetHeight(Twips height) { Move(left_, top_, width_, height); }

void Control::Move(Twips left, Twips top, Twips width, Twips height) {
    // Checked before anything is stored, so a refused move leaves the control as it was.
    if (width < 0 || height < 0) {
        ThrowError(error::InvalidPropertyValue, "A control's width and height cannot be negative");
    }
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Kept because GeometryChanged is told the old size after the fields have been overwritten.
    const Twips oldWidth = width_, oldHeight = height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    Changed();
    GeometryChanged(oldWidth, oldHeight);
}

void Control::SetVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    Changed();
    VisibilityChanged();
    // Runs last, when the flag is already stored, so the form judges the control by its new state.
    form_.ActiveControlMayHaveGone();
}

// Climbs the containers until AsControl returns nullptr, which means the form. The form's own
// visibility is not included, so CanTakeFocus tests it separately.
bool Control::EffectivelyVisible() const {
    if (!visible_) return false;
    const Control* container = parent_.AsControl();
    return container == nullptr || container->EffectivelyVisible();
}

void Control::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    Changed();
    EnabledChanged();
    form_.ActiveControlMayHaveGone();
}

bool Control::EffectivelyEnabled() const {
    if (!enabled_) return false;
    const Control* container = parent_.AsControl();
    return container == nullptr || container->EffectivelyEnabled();
}

void Control::SetTabStop(bool tabStop) {
    if (tabStop == tabStop_) return;
    tabStop_ = tabStop;
    Changed();
}

int Control::TabIndex() const { return form_.TabIndexOf(*this); }

void Control::SetTabIndex(int tabIndex) {
    // Refused here for kinds without a place in the tab order, before the form renumbers anything.
    if (!InTabOrder()) ThrowError(error::MemberNotSupported, std::string(TypeName()) + " has no TabIndex");
    form_.SetTabIndexOf(*this, tabIndex);
}

void Control::SetToolTipText(std::string text) {
    if (text == toolTipText_) return;
    toolTipText_ = std::move(text);
    Changed();
}

// Unlike the other setters, this one tells the form nothing.
void Control::SetTag(std::string tag) { tag_ = std::move(tag); }

void Control::SetBackColor(Colour colour) {
    // Comes before the comparison and the store, so an invalid colour never reaches backColor_.
    CheckColour(colour);
    if (colour == backColor_) return;
    backColor_ = colour;
    Changed();
}

void Control::SetForeColor(Colour colour) {
    CheckColour(colour);
    if (colour == foreColor_) return;
    foreColor_ = colour;
    Changed();
}

void Control::SetFontName(std::string name) {
    if (name == fontName_) return;
    fontName_ = std::move(name);
    Changed();
}

void Control::ZOrder(ZOrderPosition position) {
    parent_.MoveChild(*this, position == ZOrderPosition::BringToFront);
    Changed();
}

void Control::Refresh() {
    ++refreshes_;
    Changed();
}

bool Control::CanTakeFocus() const {
    return FocusableKind() && form_.Loaded() && form_.Visible() && EffectivelyVisible() && EffectivelyEnabled();
}

bool Control::HasFocus() const { return form_.focusHolder_ == this; }

void Control::SetFocus() {
    if (!CanTakeFocus()) {
        ThrowError(error::InvalidProcedureCall, "'" + name_ + "' cannot take the focus now");
    }
    form_.MoveFocus(this);
}

void Control::DefaultKeyDown(int16_t, int16_t) {}
void Control::DefaultKeyPress(int16_t) {}
void Control::GeometryChanged(Twips, Twips) {}
void Control::VisibilityChanged() {}
void Control::EnabledChanged() {}

void Control::Changed() { form_.ControlChanged(*this); }

void Control::FocusMayHaveGone() { form_.ActiveControlMayHaveGone(); }

void Control::FocusForUserInput() {
    // A control that cannot take the focus is passed over quietly, where SetFocus would throw; one
    // that already has it gets no second focus move.
    if (CanTakeFocus() && !HasFocus()) form_.MoveFocus(this);
}

// Looser than CanTakeFocus: it asks neither for a focusable kind nor for a visible form.
bool Control::AcceptsUserInput() const { return form_.Loaded() && EffectivelyVisible() && EffectivelyEnabled(); }

}  // namespace forms
