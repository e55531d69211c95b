// A form's controls, properties, geometry and life from load to unload.
#include "forms/Form.h"

#include <algorithm>

#include "automation/Utf8.h"
#include "forms/CommandButton.h"
#include "forms/Desktop.h"
#include "forms/Errors.h"
#include "forms/PictureBox.h"
#include "forms/Timer.h"
#include "platform/Platform.h"

namespace forms {
namespace {

// A Resize handler may set the size again, which raises Resize inside it; past this depth the
// size still changes but no further Resize is raised, so a handler that never settles cannot
// recurse without end.
constexpr int kMaxNestedResizes = 8;

// Caption bar heights in pixels, the line under the caption included.
constexpr int kCaptionPixels = 19;
constexpr int kToolCaptionPixels = 16;
// Frame widths in pixels on each side.
constexpr int kSizableFramePixels = 4;
constexpr int kFixedFramePixels = 3;

// Counts entries through every exit, exceptions included. Nested guards on the same counter add
// up, so the depth returns to 0 only when the outermost scope ends.
struct DepthGuard {
    int& depth;
    explicit DepthGuard(int& d) : depth(d) { ++depth; }
    ~DepthGuard() { --depth; }
};

// The destructor writes false rather than the earlier value, so a nested guard on the same flag
// would clear it too soon. Users test the flag and return before making a guard.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

// Calling an empty std::function throws, so an unset handler is skipped. Lvalue arguments are
// forwarded as references, which is how a handler's write to `cancel` gets back to Close.
template <class Handler, class... Args>
void Raise(const Handler& handler, Args&&... args) {
    if (handler) handler(std::forward<Args>(args)...);
}

}  // namespace

// The border counts on both sides, the caption once: a Sizable form loses 2 * 4 = 8 pixels of
// width and 2 * 4 + 19 = 27 pixels of height.
FrameMetrics FrameMetricsOf(forms::BorderStyle style) {
    switch (style) {
    case forms::BorderStyle::None: return {0, 0};
    case forms::BorderStyle::FixedSingle:
    case forms::BorderStyle::FixedDialog: return {kFixedFramePixels, kCaptionPixels};
    case forms::BorderStyle::Sizable: return {kSizableFramePixels, kCaptionPixels};
    case forms::BorderStyle::FixedToolWindow: return {kFixedFramePixels, kToolCaptionPixels};
    case forms::BorderStyle::SizableToolWindow: return {kSizableFramePixels, kToolCaptionPixels};
    }
    return {0, 0};
}

Form::Form(std::string name) : name_(std::move(name)), backColor_(system_colour::ButtonFace) {}

Form::~Form() {
    if (loaded_) {
        StopTimers();
        Desktop::Instance().Unloaded(*this);
    }
    // Controls go first: their destructors still reach this form.
    owned_.clear();
}

// ---- building and finding ----

void Form::CheckNewControl(Container& parent, const std::string& name, int index) const {
    if (&parent.OwnerForm() != this) {
        ThrowError(error::InvalidProcedureCall, "The container of '" + name + "' belongs to another form");
    }
    if (name.empty()) ThrowError(error::InvalidPropertyValue, "A control needs a name");
    if (index < -1) ThrowError(error::InvalidPropertyValue, "A control array index cannot be negative");
    for (const Control* control : order_) {
        if (!automation::EqualsNoCase(control->Name(), name)) continue;
        // Index -1 stands for a control without an index, and it clashes with every use of the
        // name. Item(0) and Item(1) can coexist, but a plain Item is refused beside Item(0), and
        // Item(2) beside a plain Item.
        if (control->Index() == index || control->Index() == -1 || index == -1) {
            ThrowError(error::ObjectAlreadyLoaded,
                       "Control '" + name + (index >= 0 ? "(" + std::to_string(index) + ")" : "") + "' exists already");
        }
    }
}

// The reference is taken before the pointer is moved into owned_. That list alone owns the
// control; order_, tabOrder_ and the parent's child list refer to the same object. A new control
// joins the end of the tab order.
void Form::Adopt(std::unique_ptr<Control> control) {
    Control& added = *control;
    owned_.push_back(std::move(control));
    order_.push_back(&added);
    added.Parent().AddChild(added);
    if (added.InTabOrder()) tabOrder_.push_back(&added);
    // StartTimers runs once per loading, so a timer added to a form that is already loaded gets
    // its Synchronise call here.
    if (auto* timer = dynamic_cast<Timer*>(&added)) timer->Synchronise();
    Changed();
}

void Form::ThrowWrongKind(std::string_view name) {
    ThrowError(error::TypeMismatch, "Control '" + std::string(name) + "' is of another kind");
}

// The index must match exactly: the default -1 finds a plain control and never an element of a
// control array.
Control* Form::Find(std::string_view name, int index) const {
    for (Control* control : order_) {
        if (control->Index() == index && automation::EqualsNoCase(control->Name(), name)) return control;
    }
    return nullptr;
}

Control& Form::Get(std::string_view name, int index) const {
    if (Control* control = Find(name, index)) return *control;
    // Picks the error. With only Item(0) present, asking for Item(5) or for a plain Item gives
    // 340, because the name is known; a name no control has gives 730.
    const bool known = std::any_of(order_.begin(), order_.end(),
                                   [&](const Control* c) { return automation::EqualsNoCase(c->Name(), name); });
    if (known) {
        ThrowError(error::ControlArrayElementMissing,
                   "Control array element '" + std::to_string(index) + "' of '" + std::string(name) + "' doesn't exist");
    }
    ThrowError(error::ControlNotFound, "Control '" + std::string(name) + "' not found");
}

std::vector<Control*> Form::Array(std::string_view name) const {
    std::vector<Control*> elements;
    for (Control* control : order_) {
        if (control->Index() >= 0 && automation::EqualsNoCase(control->Name(), name)) elements.push_back(control);
    }
    // order_ follows the order of adding, so elements added as 2, 0, 1 are sorted to 0, 1, 2 here.
    // CheckNewControl keeps the indexes distinct, so there are no ties.
    std::sort(elements.begin(), elements.end(), [](const Control* a, const Control* b) { return a->Index() < b->Index(); });
    return elements;
}

// ---- properties ----

void Form::SetCaption(std::string caption) {
    caption_ = std::move(caption);
    Changed();
}

void Form::SetBorderStyle(forms::BorderStyle style) {
    if (style == borderStyle_) return;
    borderStyle_ = style;
    Changed();
    // The outer size stays; the inner size changes with the frame.
    LayOutAlignedControls();
}

void Form::SetKeyPreview(bool on) { keyPreview_ = on; }

// Read only when the form first appears after a load, so a change made while it is shown waits for
// the next loading.
void Form::SetStartUpPosition(forms::StartUpPosition position) { startUpPosition_ = position; }

void Form::SetControlBox(bool on) {
    controlBox_ = on;
    Changed();
}

void Form::SetMinButton(bool on) {
    minButton_ = on;
    Changed();
}

void Form::SetMaxButton(bool on) {
    maxButton_ = on;
    Changed();
}

void Form::SetShowInTaskbar(bool on) {
    showInTaskbar_ = on;
    Changed();
}

void Form::SetBackColor(Colour colour) {
    CheckColour(colour);
    backColor_ = colour;
    Changed();
}

void Form::SetFontName(std::string name) {
    fontName_ = std::move(name);
    Changed();
}

void Form::SetHelpFile(std::string path) { helpFile_ = std::move(path); }

// ---- geometry ----

void Form::SetLeft(Twips left) { Move(left, top_, width_, height_); }
void Form::SetTop(Twips top) { Move(left_, top, width_, height_); }
void Form::SetWidth(Twips width) { Move(left_, top_, width, height_); }
void Form::SetHeight(Twips height) { Move(left_, top_, width_, height); }

// The size is checked before anything is stored, so an error leaves the old geometry whole. All
// four values are stored before anyone is told, so the observer and a Resize handler see the final
// state.
void Form::Move(Twips left, Twips top, Twips width, Twips height) {
    if (width < 0 || height < 0) ThrowError(error::InvalidPropertyValue, "A form's width and height cannot be negative");
    const Twips oldWidth = width_, oldHeight = height_;
    const bool moved = left != left_ || top != top_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (width != oldWidth || height != oldHeight) {
        Changed();
        SizeChanged(oldWidth, oldHeight);
    } else if (moved) {
        Changed();
    }
}

Twips Form::ScaleWidth() const {
    const auto frame = FrameMetricsOf(borderStyle_);
    // At 15 twips per pixel, the default width of 4800 with a sizable frame gives 4800 - 8 * 15 =
    // 4680.
    return std::max<Twips>(0, width_ - PixelsToTwipsX(2.0 * frame.borderPixels));
}

Twips Form::ScaleHeight() const {
    const auto frame = FrameMetricsOf(borderStyle_);
    return std::max<Twips>(0, height_ - PixelsToTwipsY(2.0 * frame.borderPixels + frame.captionPixels));
}

void Form::SetClientSize(Twips scaleWidth, Twips scaleHeight) {
    const auto frame = FrameMetricsOf(borderStyle_);
    Move(left_, top_, scaleWidth + PixelsToTwipsX(2.0 * frame.borderPixels),
         scaleHeight + PixelsToTwipsY(2.0 * frame.borderPixels + frame.captionPixels));
}

void Form::SizeChanged(Twips, Twips) {
    // Runs before the Resize event, so the handler finds aligned boxes already in place, and also
    // on a form that isn't loaded.
    LayOutAlignedControls();
    // A form has no window before it is loaded, so nothing to resize yet.
    if (!loaded_ || resizeDepth_ >= kMaxNestedResizes) return;
    DepthGuard depth(resizeDepth_);
    Raise(OnResize);
}

void Form::LayOutAlignedControls() {
    // Moving an aligned box asks for this layout again; the outer run places everything.
    if (layingOutAligned_) return;
    FlagGuard layingOut(layingOutAligned_);
    // These four edges bound the free area and shrink with each box placed, so among boxes of one
    // alignment the earlier child lies further out. In a 4000 by 3000 interior, a Top box 400 high
    // and a Bottom box 300 high leave a Left box at top 400 with height 2300.
    Twips top = 0, bottom = ScaleHeight(), left = 0, right = ScaleWidth();
    std::vector<PictureBox*> aligned;
    for (Control* child : Children()) {
        auto* box = dynamic_cast<PictureBox*>(child);
        // A hidden box takes no room, so the remaining ones close up over its place.
        if (box && box->Align() != forms::Align::None && box->Visible()) aligned.push_back(box);
    }
    // Top and bottom strips span the whole width first; left and right ones fill what remains.
    for (PictureBox* box : aligned) {
        if (box->Align() == forms::Align::Top) {
            box->Move(0, top, ScaleWidth(), box->Height());
            top += box->Height();
        } else if (box->Align() == forms::Align::Bottom) {
            bottom -= box->Height();
            box->Move(0, bottom, ScaleWidth(), box->Height());
        }
    }
    // Strips that are together higher than the form would make this negative.
    const Twips between = std::max<Twips>(0, bottom - top);
    for (PictureBox* box : aligned) {
        if (box->Align() == forms::Align::Left) {
            box->Move(left, top, box->Width(), between);
            left += box->Width();
        } else if (box->Align() == forms::Align::Right) {
            right -= box->Width();
            box->Move(right, top, box->Width(), between);
        }
    }
}

// ---- life ----

bool Form::IsActive() const { return Desktop::Instance().ActiveForm() == this; }

void Form::Load() {
    if (loaded_) return;
    // Set before the event, so a Load handler that calls Load or Show on this form doesn't start a
    // second loading.
    loaded_ = true;
    shownSinceLoad_ = false;
    Desktop& desktop = Desktop::Instance();
    desktop.Loaded(*this);
    desktop.RouteSendKeys();
    try {
        Raise(OnLoad);
    } catch (...) {
        // A failed load leaves nothing half loaded.
        StopTimers();
        visible_ = false;
        loaded_ = false;
        activeControl_ = focusHolder_ = nullptr;
        desktop.Unloaded(*this);
        throw;
    }
    if (loaded_) StartTimers();  // the Load handler may have unloaded the form again
    Changed();
}

void Form::Show() {
    if (!loaded_) Load();
    if (!loaded_) return;
    ShowWindow(Desktop::Instance().ActiveForm());
}

// Returns only when the modal loop ends, or at once when the Load handler unloaded the form. A
// Load handler that shows the form leads to error 400, as the test for visibility comes after
// loading.
void Form::ShowModal(Form* owner) {
    if (!loaded_) Load();
    if (!loaded_) return;
    if (visible_) ThrowError(error::FormAlreadyShown, "Form already displayed; can't show modally");
    Desktop& desktop = Desktop::Instance();
    Form* previous = desktop.ActiveForm();
    {
        // Raised before the window is shown, so a Hide or unload from a Resize or Activate handler
        // already counts as modal and leaves the activation to the end of this method.
        DepthGuard modal(modalDepth_);
        ShowWindow(owner ? owner : previous);
        platform::Current().events().RunModal(name_, [this] { return loaded_ && visible_; });
    }
    // The owner gets the activation back only now, once the modal showing is over.
    if (previous && previous != this && previous->loaded_ && previous->visible_ && !previous->IsActive()) {
        previous->ActivateWindow();
    }
}

void Form::ShowWindow(const Form* owner) {
    if (!visible_) {
        const bool first = !shownSinceLoad_;
        // Done before the observer hears of the showing, so a view first sees the form at its
        // final place.
        if (first) ApplyStartUpPosition(owner);
        visible_ = true;
        Changed();
        if (first) {
            // A form is laid out once when it first appears, as its window is sized then.
            shownSinceLoad_ = true;
            // The size hasn't changed here; the call is for the layout and the first Resize event.
            SizeChanged(width_, height_);
        }
        if (!loaded_ || !visible_) return;  // the Resize handler hid or unloaded the form
    }
    ActivateWindow();
}

void Form::ApplyStartUpPosition(const Form* owner) {
    if (startUpPosition_ != forms::StartUpPosition::CenterOwner || owner == nullptr || owner == this) return;
    // An owner at 1000 and 6000 wide puts a form 4800 wide at 1000 + 600 = 1600. A form wider than
    // its owner starts to the left of it. The fields are set directly because ShowWindow reports
    // the change itself.
    left_ = owner->left_ + (owner->width_ - width_) / 2;
    top_ = owner->top_ + (owner->height_ - height_) / 2;
}

void Form::Hide() {
    if (!loaded_) Load();
    if (!loaded_ || !visible_) return;
    const bool wasActive = IsActive();
    // Cleared before DeactivateWindow, so LostFocus and Deactivate handlers find the form hidden;
    // it also ends a modal loop. The form stays loaded and keeps its active control for the next
    // showing.
    visible_ = false;
    Changed();
    if (!wasActive) return;
    DeactivateWindow();
    // A modal showing hands the activation back when its loop ends (ShowModal).
    if (!ShownModally()) {
        if (Form* next = Desktop::Instance().NextActiveCandidate(this)) next->ActivateWindow();
    }
}

bool Form::Unload() { return Close(UnloadMode::FormCode); }

bool Form::RequestClose(UnloadMode mode) { return Close(mode); }

// Returns whether the form is unloaded at the end, not whether this call did it: true for a form
// that wasn't loaded, false when a handler cancels.
bool Form::Close(UnloadMode mode) {
    if (!loaded_) return true;
    // A close asked for while QueryUnload or Unload runs is the same close: it is not repeated.
    if (closing_) return false;
    {
        FlagGuard closing(closing_);
        bool cancel = false;
        Raise(OnQueryUnload, cancel, mode);
        if (cancel || !loaded_) return !loaded_;
        Raise(OnUnload, cancel);
        if (cancel || !loaded_) return !loaded_;
    }
    // The closing flag is already down here. Activating the next form may run handlers that load
    // this one again, and it must then be possible to close it.
    FinishUnload();
    return true;
}

// Resets the state of this loading but keeps controls and properties, so the form can be loaded
// again. The activation passes on last, when this form already reads as unloaded and hidden.
void Form::FinishUnload() {
    Desktop& desktop = Desktop::Instance();
    const bool wasActive = IsActive();
    StopTimers();
    visible_ = false;
    loaded_ = false;
    shownSinceLoad_ = false;
    // Unloading destroys the window: its focus goes without LostFocus.
    activeControl_ = focusHolder_ = nullptr;
    desktop.Unloaded(*this);
    Changed();
    if (wasActive && !ShownModally()) {
        if (Form* next = desktop.NextActiveCandidate(this)) next->ActivateWindow();
    }
}

void Form::Refresh() {
    ++refreshes_;
    Changed();
}

void Form::StartTimers() {
    for (Control* control : order_) {
        if (auto* timer = dynamic_cast<Timer*>(control)) timer->Synchronise();
    }
}

void Form::StopTimers() {
    for (Control* control : order_) {
        if (auto* timer = dynamic_cast<Timer*>(control)) timer->Stop();
    }
}

// The call is direct and says nothing about what changed, so an observer reads the form again, and
// setters store their value first.
void Form::Changed() {
    if (observer_) observer_->FormChanged(*this);
}

void Form::ControlChanged(Control& control) {
    if (observer_) observer_->ControlChanged(control);
}

// The new pointer is stored before the previous button is reported, so an observer redrawing that
// button no longer finds it to be the default. The new button isn't reported here; null leaves the
// form without one.
void Form::SetDefaultButton(CommandButton* button) {
    CommandButton* previous = defaultButton_;
    defaultButton_ = button;
    if (previous && previous != button) ControlChanged(*previous);
}

void Form::SetCancelButton(CommandButton* button) {
    CommandButton* previous = cancelButton_;
    cancelButton_ = button;
    if (previous && previous != button) ControlChanged(*previous);
}

void Form::ClickBackground() {
    if (!loaded_) return;
    Raise(OnClick);
}

}  // namespace forms
