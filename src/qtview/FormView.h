// The window of a form: a top-level Qt widget that mirrors the form (caption, place and inner
// size in twips, border style, shown or hidden, modal) and holds the views of its controls.
// Closing by the window's close box asks the form, which may refuse.
#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "forms/Form.h"

namespace qtview {

class ControlView;

class FormView : public QWidget, public forms::FormObserver {
public:
    explicit FormView(forms::Form& form);
    ~FormView() override;

    forms::Form& form() const { return form_; }
    // The view of a control (nullptr when it has none).
    ControlView* ViewOf(const forms::Control& control) const;

    void ControlChanged(forms::Control& control) override;
    void FormChanged(forms::Form& form) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void SyncWindow();
    void SyncControls();
    void SyncFocus();
    ControlView* EnsureView(forms::Control& control);
    QWidget* AreaOf(const forms::Container& container);

    forms::Form& form_;
    std::map<const forms::Control*, std::unique_ptr<ControlView>> views_;
    bool syncing_ = false;
};

// Gives every form that loads from now on a window, and takes it away when it unloads.
void FollowFormsWithWindows();

// Told when a form's window has been made (the form has just loaded) and just before it is
// taken away (view null), for windows that go along with a form's.
using FormWindowWatcher = std::function<void(forms::Form& form, FormView* view)>;
// Returns an id for StopWatchingFormWindows.
int WatchFormWindows(FormWindowWatcher watcher);
void StopWatchingFormWindows(int id);
// The window of a loaded form; nullptr when it has none.
FormView* WindowOf(const forms::Form& form);

}  // namespace qtview
