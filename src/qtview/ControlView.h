// A control's view: a thin Qt widget that mirrors one control of the forms model (place in
// twips, visibility, enabled state, tip, colours and the kind's own properties) and hands the
// user's input back to the control as the model's events.
#pragma once
#include <QPointer>
#include <QWidget>
#include <memory>

namespace forms {
class Control;
}

namespace qtview {

class ControlView {
public:
    ControlView(forms::Control& control, QWidget* widget);
    virtual ~ControlView();
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    forms::Control& control() const { return control_; }
    QWidget* widget() const { return widget_; }
    // Where the views of controls inside this one go (a picture box, a frame, a toolbar).
    virtual QWidget* childArea() const { return widget_; }
    // Mirrors the control's properties into the widget.
    void Sync();

protected:
    // The kind's own properties; the shared ones are done by Sync.
    virtual void SyncKind() {}
    // The widget's place in its parent: the control's place by default.
    virtual QRect PlaceInParent() const;

private:
    forms::Control& control_;
    // Deleted with the view, unless its Qt parent went first and took it along (the view of a
    // control inside a picture box or a toolbar may outlive the container's widget).
    QPointer<QWidget> widget_;
};

// The view of a control, or nullptr for kinds that have none on screen (timers, image lists).
std::unique_ptr<ControlView> MakeControlView(forms::Control& control, QWidget* parent);

}  // namespace qtview
