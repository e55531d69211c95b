// The focus inside a form: which control has it, the tab order, and what activation and
// deactivation of the window do to it.
#include <algorithm>

#include "forms/Desktop.h"
#include "forms/Errors.h"
#include "forms/Form.h"

namespace forms {
namespace {

template <class Handler>
void Raise(const Handler& handler) {
    if (handler) handler();
}

bool IsTabTarget(const Control& control) { return control.TabStop() && control.CanTakeFocus(); }

}  // namespace

void Form::MoveFocus(Control* target) {
    if (!IsActive()) {
        // The focus of a window that is not active is where it goes when the window is
        // activated; a shown window is activated by the move.
        activeControl_ = target;
        if (visible_ && target) ActivateWindow();
        return;
    }
    Control* old = focusHolder_;
    activeControl_ = target;
    const uint64_t move = ++focusMoves_;
    if (old && old != target) {
        focusHolder_ = nullptr;
        Raise(old->OnLostFocus);
        ControlChanged(*old);
        // A LostFocus handler that moved the focus elsewhere has had the last word.
        if (move != focusMoves_) return;
    }
    if (target && focusHolder_ != target) {
        focusHolder_ = target;
        Raise(target->OnGotFocus);
        ControlChanged(*target);
    }
}

void Form::FocusFirstControl() {
    auto first = std::find_if(tabOrder_.begin(), tabOrder_.end(), [](Control* c) { return IsTabTarget(*c); });
    if (first == tabOrder_.end()) {
        first = std::find_if(tabOrder_.begin(), tabOrder_.end(), [](Control* c) { return c->CanTakeFocus(); });
    }
    if (first != tabOrder_.end()) MoveFocus(*first);
}

void Form::ActiveControlMayHaveGone() {
    if (!activeControl_ || activeControl_->CanTakeFocus() || !loaded_ || !visible_) return;
    // The focus leaves a control that was hidden or disabled for the next tab stop, or for
    // nothing when there is none. An inactive form only notes where the focus will be.
    Control* gone = activeControl_;
    Control* next = nullptr;
    const int from = TabIndexOf(*gone);
    const int count = static_cast<int>(tabOrder_.size());
    for (int step = 1; step <= count && from >= 0; ++step) {
        Control* candidate = tabOrder_[(from + step) % count];
        if (candidate != gone && IsTabTarget(*candidate)) {
            next = candidate;
            break;
        }
    }
    if (!IsActive()) {
        activeControl_ = next;
        return;
    }
    MoveFocus(next);
}

void Form::FocusNextControl(bool backwards) {
    const int count = static_cast<int>(tabOrder_.size());
    if (count == 0) return;
    const int from = activeControl_ ? TabIndexOf(*activeControl_) : (backwards ? count : -1);
    for (int step = 1; step <= count; ++step) {
        const int position = ((backwards ? from - step : from + step) % count + count) % count;
        Control* candidate = tabOrder_[position];
        if (candidate == activeControl_) return;  // round the whole order: nowhere else to go
        if (IsTabTarget(*candidate)) {
            MoveFocus(candidate);
            return;
        }
    }
}

void Form::ActivateWindow() {
    Desktop& desktop = Desktop::Instance();
    if (!loaded_ || !visible_ || desktop.ActiveForm() == this) return;
    if (Form* previous = desktop.ActiveForm()) previous->DeactivateWindow();
    desktop.Activated(*this);
    Raise(OnActivate);
    if (!IsActive() || focusHolder_) return;  // the handler moved on, or already placed the focus
    if (activeControl_ && activeControl_->CanTakeFocus()) {
        focusHolder_ = activeControl_;
        ++focusMoves_;
        Raise(activeControl_->OnGotFocus);
        ControlChanged(*activeControl_);
    } else {
        activeControl_ = nullptr;
        FocusFirstControl();
    }
}

void Form::DeactivateWindow() {
    Desktop& desktop = Desktop::Instance();
    if (desktop.ActiveForm() != this) return;
    // The control keeps its place as the form's active control and gets the focus back when the
    // form is activated again.
    if (Control* holder = focusHolder_) {
        focusHolder_ = nullptr;
        ++focusMoves_;
        Raise(holder->OnLostFocus);
        ControlChanged(*holder);
    }
    desktop.Deactivated(*this);
    Raise(OnDeactivate);
}

int Form::TabIndexOf(const Control& control) const {
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    return it == tabOrder_.end() ? -1 : static_cast<int>(it - tabOrder_.begin());
}

void Form::SetTabIndexOf(Control& control, int tabIndex) {
    if (tabIndex < 0) ThrowError(error::InvalidPropertyValue, "TabIndex cannot be negative");
    auto it = std::find(tabOrder_.begin(), tabOrder_.end(), &control);
    if (it == tabOrder_.end()) return;
    tabOrder_.erase(it);
    const auto place = std::min<std::size_t>(static_cast<std::size_t>(tabIndex), tabOrder_.size());
    tabOrder_.insert(tabOrder_.begin() + static_cast<std::ptrdiff_t>(place), &control);
    ControlChanged(control);
}

}  // namespace forms
