// A form: a window with its controls, its outer and inner size, its life from load to unload,
// its focus and tab order, and the keyboard with key preview. Views and scripted tests feed
// user input through the entry points at the end of the class.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "forms/Colour.h"
#include "forms/Container.h"
#include "forms/Control.h"
#include "forms/Twips.h"

namespace forms {

class CommandButton;
class Timer;

// The toolkit's form border styles, by its numbering.
enum class BorderStyle : int16_t {
    None = 0,
    FixedSingle = 1,
    Sizable = 2,
    FixedDialog = 3,
    FixedToolWindow = 4,
    SizableToolWindow = 5,
};

// Where a form first appears: where it was put, or centred on its owner.
enum class StartUpPosition : int16_t { Manual = 0, CenterOwner = 1 };

// Why a form is being closed, as QueryUnload reports it.
enum class UnloadMode : int16_t {
    ControlMenu = 0,  // the user's close box or system menu
    FormCode = 1,     // the program unloads the form
    AppWindows = 2,   // the desktop session is ending
    TaskManager = 3,  // the task list closes the program
    MdiForm = 4,      // the parent window closes
    FormOwner = 5,    // the owner form closes
};

// Fixed window frame sizes in pixels: the border on each side and the caption bar.
struct FrameMetrics {
    int borderPixels;
    int captionPixels;
};
FrameMetrics FrameMetricsOf(BorderStyle style);

// Told of every change a view must mirror. The form has at most one observer.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    virtual void ControlChanged(Control& control) = 0;
    virtual void FormChanged(Form& form) = 0;
};

class Form : public Container {
public:
    explicit Form(std::string name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& Name() const { return name_; }
    Form& OwnerForm() override { return *this; }

    // ---- building ----
    // Creates a control of kind T on `parent` (a container of this form). A control array is
    // the set of controls sharing a name with indexes >= 0. Error 360 when the name and index
    // exist already, or when a name is used both with and without an index.
    template <class T>
    T& Add(Container& parent, std::string name, int index = -1) {
        static_assert(std::is_base_of_v<Control, T>, "forms hold controls");
        CheckNewControl(parent, name, index);
        auto control = std::make_unique<T>(ControlSite(*this, parent, std::move(name), index));
        T& added = *control;
        Adopt(std::move(control));
        return added;
    }
    template <class T>
    T& Add(std::string name, int index = -1) {
        return Add<T>(*this, std::move(name), index);
    }

    // ---- finding ----
    // nullptr when there is no such control.
    Control* Find(std::string_view name, int index = -1) const;
    // Error 730 for an unknown name, 340 for a missing array element, 13 for another kind.
    Control& Get(std::string_view name, int index = -1) const;
    template <class T>
    T& Get(std::string_view name, int index = -1) const {
        auto* typed = dynamic_cast<T*>(&Get(name, index));
        if (!typed) ThrowWrongKind(name);
        return *typed;
    }
    // The elements of a control array, by ascending index.
    std::vector<Control*> Array(std::string_view name) const;
    // Every control in the order it was added.
    const std::vector<Control*>& Controls() const { return order_; }

    // ---- properties ----
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption);
    forms::BorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(forms::BorderStyle style);
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool on);
    forms::StartUpPosition StartUpPosition() const { return startUpPosition_; }
    void SetStartUpPosition(forms::StartUpPosition position);
    bool ControlBox() const { return controlBox_; }
    void SetControlBox(bool on);
    bool MinButton() const { return minButton_; }
    void SetMinButton(bool on);
    bool MaxButton() const { return maxButton_; }
    void SetMaxButton(bool on);
    bool ShowInTaskbar() const { return showInTaskbar_; }
    void SetShowInTaskbar(bool on);
    Colour BackColor() const { return backColor_; }
    void SetBackColor(Colour colour);
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name);
    // The help file F1 opens; when empty, the desktop's application help file.
    const std::string& HelpFile() const { return helpFile_; }
    void SetHelpFile(std::string path);

    // ---- geometry (twips) ----
    // Outer place and size, frame included. A size change raises Resize.
    Twips Left() const { return left_; }
    Twips Top() const { return top_; }
    Twips Width() const { return width_; }
    Twips Height() const { return height_; }
    void SetLeft(Twips left);
    void SetTop(Twips top);
    void SetWidth(Twips width);  // negative sizes are error 380
    void SetHeight(Twips height);
    void Move(Twips left, Twips top, Twips width, Twips height);
    // Inner (client) size: the outer size less the frame of the border style, never below 0.
    Twips ScaleWidth() const;
    Twips ScaleHeight() const;
    // Sets the outer size that gives this inner size.
    void SetClientSize(Twips scaleWidth, Twips scaleHeight);

    // ---- life ----
    bool Loaded() const { return loaded_; }
    bool Visible() const { return visible_; }
    // True while ShowModal runs for this form.
    bool ShownModally() const { return modalDepth_ > 0; }
    bool IsActive() const;
    // Raises Load once per loading and starts the enabled timers. When a Load handler throws,
    // the form goes back to not loaded and the error reaches the caller.
    void Load();
    // Loads when needed, shows and activates the form.
    void Show();
    // Shows the form modally: runs the platform's modal loop until the form is hidden or
    // unloaded, then gives the activation back to the form that had it. `owner` (the active
    // form when null) is what CenterOwner centres on. Error 400 when the form is shown already.
    void ShowModal(Form* owner = nullptr);
    // Hides the form (loading it first when it is not loaded); ends a modal showing.
    void Hide();
    // The program unloads the form: QueryUnload (mode FormCode), then Unload; either may
    // cancel. Returns true when the form is unloaded afterwards.
    bool Unload();
    // A request to close from outside the program: the user's close box, the session ending,
    // the task list. Same events as Unload with the given mode.
    bool RequestClose(UnloadMode mode = UnloadMode::ControlMenu);
    void Refresh();
    int RefreshCount() const { return refreshes_; }

    // ---- focus ----
    // The control with the focus (or that gets it back when the form is activated again).
    Control* ActiveControl() const { return activeControl_; }
    // Moves the focus along the tab order: enabled, visible controls with TabStop, by TabIndex,
    // wrapping round. Nothing moves when no other control qualifies.
    void FocusNextControl(bool backwards = false);
    // Controls that can be in the tab order, by TabIndex.
    const std::vector<Control*>& TabOrder() const { return tabOrder_; }
    CommandButton* DefaultButton() const { return defaultButton_; }
    CommandButton* CancelButton() const { return cancelButton_; }

    // ---- user input (views and scripted tests) ----
    // A key goes down and comes up: KeyDown (the form first with key preview, then the control
    // with the focus unless the form consumed it), KeyPress for the character the key types,
    // the form's own key action (Tab, Enter for the default button, Esc for the cancel button,
    // F1 for help), then KeyUp.
    void PressKey(int16_t keyCode, int16_t shift = modifier::None);
    // The down half of PressKey (KeyDown, KeyPress, key action), for keys held while others go.
    void PressKeyDown(int16_t keyCode, int16_t shift = modifier::None);
    // PressKeyDown with the character the keyboard layout types (0 for none), for views whose
    // toolkit knows the user's layout.
    void PressKeyDownTyping(int16_t keyCode, int16_t shift, int16_t character);
    // The up half: KeyUp, the form first with key preview.
    void ReleaseKey(int16_t keyCode, int16_t shift = modifier::None);
    // A character arrives without a key (an input method, a test): KeyPress, then the control
    // inserts it. Codes above 32767 are error 5.
    void TypeKeyPress(int16_t keyAscii);
    // TypeKeyPress for each character of UTF-8 text (characters beyond U+7FFF are error 5).
    void TypeText(std::string_view text);
    // A click on the form's empty area.
    void ClickBackground();

    // ---- events ----
    std::function<void()> OnLoad;
    std::function<void()> OnResize;
    std::function<void()> OnActivate;
    std::function<void()> OnDeactivate;
    std::function<void()> OnClick;
    // Set `cancel` to keep the form.
    std::function<void(bool& cancel, UnloadMode mode)> OnQueryUnload;
    std::function<void(bool& cancel)> OnUnload;
    Control::KeyCodeEvent OnKeyDown;
    Control::KeyAsciiEvent OnKeyPress;
    Control::KeyCodeEvent OnKeyUp;

    void SetObserver(FormObserver* observer) { observer_ = observer; }
    FormObserver* Observer() const { return observer_; }

private:
    friend class Control;
    friend class CommandButton;
    friend class Desktop;
    friend class PictureBox;

    void CheckNewControl(Container& parent, const std::string& name, int index) const;
    void Adopt(std::unique_ptr<Control> control);
    [[noreturn]] static void ThrowWrongKind(std::string_view name);

    // focus (FormFocus.cpp)
    void MoveFocus(Control* target);
    void FocusFirstControl();
    void ActiveControlMayHaveGone();
    void ActivateWindow();
    void DeactivateWindow();
    void SetTabIndexOf(Control& control, int tabIndex);
    int TabIndexOf(const Control& control) const;
    // keys (FormKeys.cpp)
    bool RaiseKeyDown(int16_t& keyCode, int16_t shift);
    bool RaiseKeyPress(int16_t& keyAscii, Control* target);
    void RaiseKeyUp(int16_t& keyCode, int16_t shift);
    void RunKeyAction(int16_t keyCode, int16_t shift);
    void OpenHelp();
    // life (Form.cpp)
    bool Close(UnloadMode mode);
    void FinishUnload();
    void ShowWindow(const Form* owner);
    void ApplyStartUpPosition(const Form* owner);
    void SizeChanged(Twips oldWidth, Twips oldHeight);
    void LayOutAlignedControls();
    void StartTimers();
    void StopTimers();
    void Changed();
    void ControlChanged(Control& control);
    void SetDefaultButton(CommandButton* button);
    void SetCancelButton(CommandButton* button);

    std::string name_;
    std::vector<std::unique_ptr<Control>> owned_;
    std::vector<Control*> order_;
    std::vector<Control*> tabOrder_;
    std::string caption_;
    forms::BorderStyle borderStyle_ = forms::BorderStyle::Sizable;
    bool keyPreview_ = false;
    forms::StartUpPosition startUpPosition_ = forms::StartUpPosition::Manual;
    bool controlBox_ = true, minButton_ = true, maxButton_ = true, showInTaskbar_ = true;
    Colour backColor_;
    std::string fontName_;
    std::string helpFile_;
    Twips left_ = 0, top_ = 0, width_ = 4800, height_ = 3600;
    bool loaded_ = false;
    bool visible_ = false;
    bool shownSinceLoad_ = false;
    bool closing_ = false;
    int modalDepth_ = 0;
    int resizeDepth_ = 0;
    bool layingOutAligned_ = false;
    int refreshes_ = 0;
    Control* activeControl_ = nullptr;
    Control* focusHolder_ = nullptr;  // the control whose GotFocus came last without a LostFocus
    uint64_t focusMoves_ = 0;
    CommandButton* defaultButton_ = nullptr;
    CommandButton* cancelButton_ = nullptr;
    FormObserver* observer_ = nullptr;
};

}  // namespace forms
