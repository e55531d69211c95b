// Sends the keys a control's widget receives to the control's form (key preview, the
// control's key events, its own editing) instead of letting the widget act on them, and
// tells the model when a person moves the focus into the widget.
#pragma once
#include <QObject>

namespace forms {
class Control;
}

namespace qtview {

class InputForwarder : public QObject {
public:
    InputForwarder(forms::Control& control, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    forms::Control& control_;
};

// Installs a forwarder on the widget (and on the widgets inside it, such as a combo box's edit).
void ForwardInputOf(QWidget& widget, forms::Control& control);

}  // namespace qtview
