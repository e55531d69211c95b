// The window of a form.
#include "qtview/FormView.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QKeyEvent>
#include <vector>

#include "forms/CommandButton.h"
#include "forms/Desktop.h"
#include "qtview/ControlView.h"
#include "qtview/ModelInput.h"
#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

// Gives loaded forms a top-level Qt window and keeps the two in step. FollowFormsWithWindows hooks
// the desktop's load and unload callbacks, which create and destroy FormView objects in a map
// keyed by form. A FormView makes itself the form's observer: reported changes flow into the
// window through SyncWindow and into control views, which EnsureView makes on demand. The user's
// moves, resizes, closing and keys go the other way, into the model. While SyncWindow runs,
// syncing_ keeps its own geometry changes from being reported back as the user's.
Qt::WindowFlags FlagsOf(const forms::Form& form) {
    using forms::BorderStyle;
    // CustomizeWindowHint turns off the default title bar hints, so the window gets just the ones
    // added below.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint;
    if (form.BorderStyle() == BorderStyle::None) return flags | Qt::FramelessWindowHint;
    flags |= Qt::WindowTitleHint;
    if (form.ControlBox()) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (form.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
    if (form.MaxButton()) flags |= Qt::WindowMaximizeButtonHint;
    if (form.BorderStyle() == BorderStyle::FixedToolWindow || form.BorderStyle() == BorderStyle::SizableToolWindow)
        flags |= Qt::Tool;
    return flags;
}

bool Sizable(const forms::Form& form) {
    return form.BorderStyle() == forms::BorderStyle::Sizable || form.BorderStyle() == forms::BorderStyle::SizableToolWindow;
}

}  // namespace

// The forms are laid out for the desktop's interface font at 8 points; the desktop's larger
// default would not fit the captions into their places.
constexpr double kFormFontPoints = 8.0;

FormView::FormView(forms::Form& form) : form_(form) {
    QFont font = QApplication::font();
    font.setPointSizeF(kFormFontPoints);
    setFont(font);
    // The window belongs to the map in Windows(), so Qt must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFocusPolicy(Qt::StrongFocus);
    form_.SetObserver(this);
    SyncWindow();
    SyncControls();
}

FormView::~FormView() {
    // When a form is loaded again, its new view registers before the old one is destroyed. The
    // test keeps the old view from removing the new one as observer.
    if (form_.Observer() == this) form_.SetObserver(nullptr);
    // Control views go before the widgets that hold them.
    views_.clear();
}

// Null means either that no view was made yet or that the control's kind has none.
ControlView* FormView::ViewOf(const forms::Control& control) const {
    auto it = views_.find(&control);
    return it == views_.end() ? nullptr : it->second.get();
}

// Works in turn with EnsureView to build views from the outside in: for a button in a frame,
// EnsureView asks here for the frame's area, which makes the frame's view first, whose own parent
// is the form. A container without a view puts its children straight on the window.
QWidget* FormView::AreaOf(const forms::Container& container) {
    const forms::Control* control = container.AsControl();
    if (!control) return this;
    ControlView* view = EnsureView(const_cast<forms::Control&>(*control));
    return view ? view->childArea() : this;
}

ControlView* FormView::EnsureView(forms::Control& control) {
    // A null entry also counts as found, so a kind without a view is not tried again at each
    // change.
    if (auto it = views_.find(&control); it != views_.end()) return it->second.get();
    QWidget* parent = AreaOf(control.Parent());
    auto view = MakeControlView(control, parent);
    ControlView* made = view.get();
    // The view is stored before its first Sync, so that a look-up during the Sync finds it instead
    // of making a second one.
    views_[&control] = std::move(view);  // a null entry marks a kind without a view
    if (made) made->Sync();
    return made;
}

// A control that has no view yet, such as one added after loading, gets it here at its first
// change.
void FormView::ControlChanged(forms::Control& control) {
    if (ControlView* view = EnsureView(control)) view->Sync();
    SyncFocus();
}

void FormView::FormChanged(forms::Form&) {
    // The window comes first: SyncFocus, at the end of SyncControls, does nothing while the window
    // is hidden.
    SyncWindow();
    SyncControls();
}

void FormView::SyncControls() {
    for (forms::Control* control : form_.Controls()) {
        if (ControlView* view = EnsureView(*control)) view->Sync();
    }
    SyncFocus();
}

void FormView::SyncFocus() {
    forms::Control* active = form_.ActiveControl();
    if (!active || !isVisible()) return;
    ControlView* view = ViewOf(*active);
    if (view && !view->widget()->hasFocus()) view->widget()->setFocus(Qt::OtherFocusReason);
}

namespace {

constexpr forms::Twips kButtonMarginTwips = 120;

// The bottom of the lowest visible button, in the form's inner coordinates (twips), with a
// margin below it; 0 without buttons.
forms::Twips LowestButtonBottom(const forms::Form& form) {
    forms::Twips lowest = 0;
    for (const forms::Control* control : form.Controls()) {
        if (!dynamic_cast<const forms::CommandButton*>(control) || !control->Visible()) continue;
        forms::Twips bottom = control->Top() + control->Height();
        // Adds the tops of the enclosing containers up to the form. A button at 600, 375 high, in
        // a frame at 1,200 gives 600 + 375 + 1,200 = 2,175, and 2,295 with the margin.
        for (const forms::Container* parent = &control->Parent(); parent && parent != &form;) {
            const auto* inner = dynamic_cast<const forms::Control*>(parent);
            if (!inner) break;
            bottom += inner->Top();
            parent = &inner->Parent();
        }
        lowest = std::max(lowest, bottom + kButtonMarginTwips);
    }
    return lowest;
}

}  // namespace

void FormView::SyncWindow() {
    syncing_ = true;
    setWindowTitle(QString::fromStdString(form_.Caption()));
    const Qt::WindowFlags flags = FlagsOf(form_);
    // setWindowFlags hides a visible window, so it is called for a real difference only. The show
    // further down tests isVisible() afterwards and so brings the window back.
    if (windowFlags() != flags) setWindowFlags(flags);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QtColour(form_.BackColor()));
    setPalette(palette);
    setAutoFillBackground(true);
    // The model's place is the outer frame; Qt places the inner area.
    const forms::FrameMetrics frame = forms::FrameMetricsOf(form_.BorderStyle());
    // With a border of 4 pixels and a caption of 20, a form placed at (100, 50) gets its inner
    // area at (104, 74). moveEvent does the reverse.
    QRect inner(PixelsX(form_.Left()) + frame.borderPixels,
                PixelsY(form_.Top()) + frame.borderPixels + frame.captionPixels, PixelsX(form_.ScaleWidth()),
                PixelsY(form_.ScaleHeight()));
    // A dialog of fixed size is made tall enough for its buttons: the desktop's title bar and
    // font may be larger than the ones it was laid out for.
    if (!Sizable(form_)) inner.setHeight(std::max(inner.height(), PixelsY(LowestButtonBottom(form_))));
    if (geometry() != inner) setGeometry(inner);
    if (!Sizable(form_)) {
        setFixedSize(inner.size());
    } else {
        // Lifts the limits that setFixedSize left behind if the form was of fixed size before.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    const bool shown = form_.Loaded() && form_.Visible();
    // Set before show(), because Qt does not apply a new modality to a window that is already
    // visible.
    setWindowModality(form_.ShownModally() ? Qt::ApplicationModal : Qt::NonModal);
    if (shown && !isVisible()) {
        show();
        raise();
        activateWindow();
    } else if (!shown && isVisible()) {
        hide();
    }
    syncing_ = false;
}

void FormView::closeEvent(QCloseEvent* event) {
    // The form decides; its unloading takes this window away.
    event->ignore();
    // Spontaneous events come from the window system, as when the user clicks the close button. A
    // close() from the program is ignored without asking the form.
    if (event->spontaneous()) Guarded("closing a window", [&] { form_.RequestClose(forms::UnloadMode::ControlMenu); });
}

void FormView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only the window system's own events reach the model; those caused by SyncWindow or by other
    // code would send it a size it did not ask for.
    if (syncing_ || !event->spontaneous()) return;
    Guarded("resizing a window", [&] { form_.SetClientSize(TwipsX(width()), TwipsY(height())); });
}

void FormView::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (syncing_ || !event->spontaneous()) return;
    const forms::FrameMetrics frame = forms::FrameMetricsOf(form_.BorderStyle());
    Guarded("moving a window", [&] {
        // Takes off what SyncWindow added: an inner area at x 104 with a border of 4 stores a left
        // edge of 100 pixels, in twips. Without this the form would creep by the frame's width at
        // each move.
        form_.SetLeft(TwipsX(geometry().x() - frame.borderPixels));
        form_.SetTop(TwipsY(geometry().y() - frame.borderPixels - frame.captionPixels));
    });
}

// Qt hands a key to the window when it has the focus itself or when the focused child ignored the
// key.
void FormView::keyPressEvent(QKeyEvent* event) { ForwardKeyPress(form_, *event); }
void FormView::keyReleaseEvent(QKeyEvent* event) { ForwardKeyRelease(form_, *event); }

namespace {

// A static inside a function is made at its first use, so watchers can be added whatever the order
// in which other globals are set up.
std::vector<FormWindowWatcher>& Watchers() {
    static std::vector<FormWindowWatcher> watchers;
    return watchers;
}

void TellWatchers(forms::Form& form, FormView* view) {
    // A watcher may add another while it is told: tell a copy of the list.
    const std::vector<FormWindowWatcher> watchers = Watchers();
    for (const FormWindowWatcher& watcher : watchers) watcher(form, view);
}

std::map<const forms::Form*, std::unique_ptr<FormView>>& Windows() {
    static std::map<const forms::Form*, std::unique_ptr<FormView>> windows;
    return windows;
}

}  // namespace

void FollowFormsWithWindows() {
    forms::Desktop& desktop = forms::Desktop::Instance();
    desktop.onFormLoaded = [](forms::Form& form) {
        auto& view = Windows()[&form];
        view = std::make_unique<FormView>(form);
        // Told once the map holds the finished view, so a watcher can already find it through
        // WindowOf. The reference stays valid if a watcher loads another form, as a std::map does
        // not move its entries.
        TellWatchers(form, view.get());
    };
    desktop.onFormUnloaded = [](forms::Form& form) {
        // Told before the erase, with null for the view, so watchers can drop their pointers while
        // the window still exists.
        TellWatchers(form, nullptr);
        Windows().erase(&form);
    };
}

FormView* WindowOf(const forms::Form& form) {
    const auto found = Windows().find(&form);
    return found == Windows().end() ? nullptr : found->second.get();
}

// The answer is the watcher's place in the list, the first being 0, and it stays valid because the
// list never shrinks.
int WatchFormWindows(FormWindowWatcher watcher) {
    Watchers().push_back(std::move(watcher));
    return static_cast<int>(Watchers().size()) - 1;
}

void StopWatchingFormWindows(int id) {
    // The watcher is replaced by one that does nothing; erasing it would shift the later ones and
    // make their ids wrong. An id out of range is ignored. As TellWatchers works on a copy, a
    // watcher stopped during a round may still be called in it.
    if (id >= 0 && id < static_cast<int>(Watchers().size())) Watchers()[static_cast<std::size_t>(id)] = [](forms::Form&, FormView*) {};
}

}  // namespace qtview
