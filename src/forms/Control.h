// The base of every control: its name and array index, its container, its place in twips, and
// the properties, focus and key events that all controls share.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "forms/Colour.h"
#include "forms/Twips.h"

namespace forms {

class Container;
class Form;

// Shift state bits of key and mouse events.
namespace modifier {
inline constexpr int16_t None = 0, Shift = 1, Ctrl = 2, Alt = 4;
}

enum class MouseButton : int16_t { Left = 1, Right = 2, Middle = 4 };
enum class ZOrderPosition : int16_t { BringToFront = 0, SendToBack = 1 };
// Border of a label, frame or picture box.
enum class ControlBorder : int16_t { None = 0, FixedSingle = 1 };
// Placement of a caption or text within its control.
enum class Alignment : int16_t { Left = 0, Right = 1, Center = 2 };

// What a control's constructor receives. Only Form::Add makes one, so every control belongs to
// exactly one form from the moment it exists.
class ControlSite {
public:
    Form& form() const { return form_; }
    Container& parent() const { return parent_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }

private:
    friend class Form;
    ControlSite(Form& form, Container& parent, std::string name, int index)
        : form_(form), parent_(parent), name_(std::move(name)), index_(index) {}
    Form& form_;
    Container& parent_;
    std::string name_;
    int index_;
};

class Control {
public:
    // Key events pass the code by reference: a handler that sets it to 0 consumes the key.
    using KeyCodeEvent = std::function<void(int16_t& keyCode, int16_t shift)>;
    using KeyAsciiEvent = std::function<void(int16_t& keyAscii)>;

    explicit Control(const ControlSite& site);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    // The kind of control as the toolkit names it ("ComboBox", "Timer").
    virtual std::string_view TypeName() const = 0;

    const std::string& Name() const { return name_; }
    // Position in the control array; -1 when the control is not in an array.
    int Index() const { return index_; }
    // The container the control sits in: the form, a picture box, a toolbar or a frame.
    Container& Parent() const { return parent_; }
    Form& ParentForm() const { return form_; }

    // Place relative to the container's inner top-left corner, in twips.
    Twips Left() const { return left_; }
    Twips Top() const { return top_; }
    Twips Width() const { return width_; }
    Twips Height() const { return height_; }
    void SetLeft(Twips left);
    void SetTop(Twips top);
    // Negative sizes are error 380.
    void SetWidth(Twips width);
    void SetHeight(Twips height);
    void Move(Twips left, Twips top, Twips width, Twips height);

    // The control's own flag; EffectivelyVisible also needs every containing control visible.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool EffectivelyVisible() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool EffectivelyEnabled() const;

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);
    // Place in the form's tab order, 0-based; setting it moves the others up or down, and a value
    // past the end puts the control last. -1 (and error 438 on setting) for controls without one.
    int TabIndex() const;
    void SetTabIndex(int tabIndex);

    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(std::string text);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);
    Colour BackColor() const { return backColor_; }
    void SetBackColor(Colour colour);  // error 380 for an invalid colour
    Colour ForeColor() const { return foreColor_; }
    void SetForeColor(Colour colour);
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name);

    // Moves the control in front of (or behind) its siblings in the container.
    void ZOrder(ZOrderPosition position = ZOrderPosition::BringToFront);
    // Repaints; the model only counts the requests (views repaint on them).
    void Refresh();
    int RefreshCount() const { return refreshes_; }

    // True when the control can receive the focus now: a kind that takes the focus, visible and
    // enabled with all its containers, on a loaded form that is shown.
    bool CanTakeFocus() const;
    bool HasFocus() const;
    // Gives the control the focus (LostFocus on the old control, then GotFocus on this one).
    // Error 5 (invalid procedure call) when the control cannot take the focus now.
    void SetFocus();

    std::function<void()> OnGotFocus;
    std::function<void()> OnLostFocus;
    KeyCodeEvent OnKeyDown;
    KeyAsciiEvent OnKeyPress;
    KeyCodeEvent OnKeyUp;

protected:
    // Whether this kind of control ever takes the focus (buttons, boxes, lists); false for
    // labels, lines, shapes, frames, timers and image lists.
    virtual bool FocusableKind() const { return false; }
    // Whether the control has a place in the tab order (false for lines, shapes, timers and
    // image lists, which have no TabIndex).
    virtual bool InTabOrder() const { return true; }
    // The control's own handling of a key after its handlers left the key alive: editing in a
    // text box, arrows in a list. Runs only while the control has the focus.
    virtual void DefaultKeyDown(int16_t keyCode, int16_t shift);
    virtual void DefaultKeyPress(int16_t keyAscii);
    // True when the control keeps Tab (without Ctrl) for itself instead of moving the focus.
    virtual bool KeepsTab() const { return false; }
    // Called after the size or place changed (old size given), after visibility or enabled
    // state changed.
    virtual void GeometryChanged(Twips oldWidth, Twips oldHeight);
    virtual void VisibilityChanged();
    virtual void EnabledChanged();

    // Tells the form's observer that a property of this control changed.
    void Changed();
    // After a change that may stop this control taking the focus: the form moves the focus on.
    void FocusMayHaveGone();
    // A person's click on the control: it takes the focus first when it can.
    void FocusForUserInput();
    // True when the control can be worked by a person: loaded form, visible and enabled.
    bool AcceptsUserInput() const;

private:
    friend class Form;
    friend class Container;

    Form& form_;
    Container& parent_;
    std::string name_;
    int index_;
    Twips left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool visible_ = true;
    bool enabled_ = true;
    bool tabStop_ = true;
    std::string toolTipText_;
    std::string tag_;
    Colour backColor_;
    Colour foreColor_;
    std::string fontName_;
    int refreshes_ = 0;
};

}  // namespace forms
