// Keys and focus of a control's widget handed to the model.
#include "qtview/InputForwarder.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

#include "forms/Control.h"
#include "forms/Form.h"
#include "qtview/ModelInput.h"

namespace qtview {

InputForwarder::InputForwarder(forms::Control& control, QObject* parent) : QObject(parent), control_(control) {}

bool InputForwarder::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        ForwardKeyPress(control_.ParentForm(), *static_cast<QKeyEvent*>(event));
        // Returning true keeps the key from the widget, which would otherwise edit its own text
        // beside the model.
        return true;
    case QEvent::KeyRelease:
        ForwardKeyRelease(control_.ParentForm(), *static_cast<QKeyEvent*>(event));
        return true;
    case QEvent::ShortcutOverride:
        // Every key is the model's: no Qt shortcut takes it first.
        event->accept();
        return true;
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The HasFocus test ends the circle with FormView::SyncFocus, which sets the widget's
        // focus with OtherFocusReason after the model has already chosen this control.
        if ((reason == Qt::MouseFocusReason || reason == Qt::OtherFocusReason) && !control_.HasFocus() &&
            control_.CanTakeFocus()) {
            Guarded("the focus", [&] { control_.SetFocus(); });
        }
        // The widget still needs the event for its own focus handling.
        return false;
    }
    default: return false;
    }
}

void ForwardInputOf(QWidget& widget, forms::Control& control) {
    // The widget owns the forwarder as its QObject parent and deletes it.
    auto* forwarder = new InputForwarder(control, &widget);
    widget.installEventFilter(forwarder);
    // Reaches only the children that exist now; one added later is not filtered.
    for (QWidget* child : widget.findChildren<QWidget*>()) child->installEventFilter(forwarder);
}

}  // namespace qtview
