// The Office command bars as the program publishes them: dispatch ids, the constants of the
// command-bar model and typed wrappers for CommandBars, CommandBar, CommandBarControls and
// CommandBarControl (buttons and popups alike; members a kind lacks fail with error 438).
#pragma once
#include <string>

#include "powerpoint/PowerPointTypeLib.h"

namespace powerpoint::typelib {

namespace office {
// The two kinds that Controls.Add accepts; other type numbers fail with error 5.
inline constexpr int32_t msoControlButton = 1;
inline constexpr int32_t msoControlPopup = 10;
inline constexpr int32_t msoButtonIcon = 1;
inline constexpr int32_t msoButtonCaption = 2;
// SetStyle uses this as its upper limit, so a style with a higher number would be refused until
// that check is widened.
inline constexpr int32_t msoButtonIconAndCaption = 3;
inline constexpr int32_t msoButtonUp = 0;
// Pressed is -1, the automation value for True, and not 1; SetState refuses 1.
inline constexpr int32_t msoButtonDown = -1;
// The positions run without a gap from this one to msoBarPopup, and the range checks in
// CommandBar::SetPosition and CommandBars::Add use these two as their limits.
inline constexpr int32_t msoBarLeft = 0;
inline constexpr int32_t msoBarTop = 1;
inline constexpr int32_t msoBarRight = 2;
inline constexpr int32_t msoBarBottom = 3;
// The position of a bar added without one, both in the published Add and in the wrapper below.
inline constexpr int32_t msoBarFloating = 4;
inline constexpr int32_t msoBarPopup = 5;
}  // namespace office

namespace dispid {
// The model's type descriptions and the wrappers below use these same constants, so the two sides
// stay in step. An id must be unique within its class; the ids are grouped as collection, bar from
// 0x10, control list at 0x20 and control from 0x30.
inline constexpr automation::DispId BarsAdd = 0x60030001;
inline constexpr automation::DispId BarName = 0x60030010;
inline constexpr automation::DispId BarPosition = 0x60030011;
inline constexpr automation::DispId BarVisible = 0x60030012;
inline constexpr automation::DispId BarControls = 0x60030013;
inline constexpr automation::DispId BarIndex = 0x60030014;
inline constexpr automation::DispId BarDelete = 0x60030015;
inline constexpr automation::DispId BarEnabled = 0x60030016;
inline constexpr automation::DispId BarBuiltIn = 0x60030017;
inline constexpr automation::DispId BarType = 0x60030018;
inline constexpr automation::DispId ControlsAdd = 0x60030020;
inline constexpr automation::DispId ControlType = 0x60030030;
inline constexpr automation::DispId ControlId = 0x60030031;
inline constexpr automation::DispId ControlCaption = 0x60030032;
inline constexpr automation::DispId ControlTag = 0x60030033;
inline constexpr automation::DispId ControlBeginGroup = 0x60030034;
inline constexpr automation::DispId ControlOnAction = 0x60030035;
inline constexpr automation::DispId ControlTooltipText = 0x60030036;
inline constexpr automation::DispId ControlVisible = 0x60030037;
inline constexpr automation::DispId ControlEnabled = 0x60030038;
inline constexpr automation::DispId ControlDelete = 0x60030039;
inline constexpr automation::DispId ControlIndex = 0x6003003A;
inline constexpr automation::DispId ControlParameter = 0x6003003B;
inline constexpr automation::DispId ControlExecute = 0x6003003C;
inline constexpr automation::DispId ControlControls = 0x6003003D;  // popups
inline constexpr automation::DispId ControlStyle = 0x6003003E;     // buttons
inline constexpr automation::DispId ControlState = 0x6003003F;     // buttons
// The ids are hexadecimal, so 0x40 follows directly on 0x3F.
inline constexpr automation::DispId ControlPasteFace = 0x60030040;  // buttons
inline constexpr automation::DispId ControlBuiltIn = 0x60030041;
}  // namespace dispid

// Declared ahead because a control returns a list and a list returns controls.
class CommandBarControls;

// Client-side view of one control, for buttons and popups alike. Nothing is cached: each getter
// asks the control anew, so it sees changes made elsewhere and fails once the control has been
// deleted.
class CommandBarControl : public Dispatch {
public:
    using Dispatch::Dispatch;
    int32_t Type() const { return Get(dispid::ControlType).ToInt32(); }
    int32_t Id() const { return Get(dispid::ControlId).ToInt32(); }
    int32_t Index() const { return Get(dispid::ControlIndex).ToInt32(); }
    std::string Caption() const { return Get(dispid::ControlCaption).ToString(); }
    // The setters are const because they change the control behind the wrapper and not the wrapper
    // itself.
    void SetCaption(const std::string& v) const { Put(dispid::ControlCaption, automation::Variant(v)); }
    std::string Tag() const { return Get(dispid::ControlTag).ToString(); }
    void SetTag(const std::string& v) const { Put(dispid::ControlTag, automation::Variant(v)); }
    bool BeginGroup() const { return Get(dispid::ControlBeginGroup).ToBool(); }
    void SetBeginGroup(bool v) const { Put(dispid::ControlBeginGroup, automation::Variant(v)); }
    std::string OnAction() const { return Get(dispid::ControlOnAction).ToString(); }
    void SetOnAction(const std::string& v) const { Put(dispid::ControlOnAction, automation::Variant(v)); }
    std::string TooltipText() const { return Get(dispid::ControlTooltipText).ToString(); }
    void SetTooltipText(const std::string& v) const { Put(dispid::ControlTooltipText, automation::Variant(v)); }
    bool Visible() const { return Get(dispid::ControlVisible).ToBool(); }
    void SetVisible(bool v) const { Put(dispid::ControlVisible, automation::Variant(v)); }
    bool Enabled() const { return Get(dispid::ControlEnabled).ToBool(); }
    void SetEnabled(bool v) const { Put(dispid::ControlEnabled, automation::Variant(v)); }
    std::string Parameter() const { return Get(dispid::ControlParameter).ToString(); }
    void Delete() const { Call(dispid::ControlDelete); }
    // Runs the control's OnAction (what a click does).
    void Execute() const { Call(dispid::ControlExecute); }
    // Popups only.
    CommandBarControls Controls() const;
    // Buttons only.
    int32_t Style() const { return Get(dispid::ControlStyle).ToInt32(); }
    void SetStyle(int32_t v) const { Put(dispid::ControlStyle, automation::Variant(v)); }
    int32_t State() const { return Get(dispid::ControlState).ToInt32(); }
    void SetState(int32_t v) const { Put(dispid::ControlState, automation::Variant(v)); }
    // Takes the picture on the clipboard as the button's face.
    void PasteFace() const { Call(dispid::ControlPasteFace); }
};

// Client-side view of the controls of a bar or of a popup's submenu; both kinds of owner hand out
// this type.
class CommandBarControls : public Dispatch {
public:
    using Dispatch::Dispatch;
    int32_t Count() const { return Get(dispid::Count).ToInt32(); }
    // Counts from 1 to Count; a number outside that fails with error 9.
    CommandBarControl Item(int32_t index) const { return CommandBarControl(GetObject(dispid::Item, {automation::Variant(index)})); }
    // `before`: the 1-based position to insert at, 0 for the end.
    CommandBarControl Add(int32_t type, int32_t id = 1, const std::string& parameter = {}, int32_t before = 0,
                          bool temporary = false) const {
        // The order must match the parameters published for Add: Type, Id, Parameter, Before,
        // Temporary. A `before` of 2 is sent as 2 and inserts ahead of the second control; 0 or
        // less is sent as an empty Variant, which the other side turns back into 0 and appends.
        std::vector<automation::Variant> args{automation::Variant(type), automation::Variant(id), automation::Variant(parameter),
                                              before > 0 ? automation::Variant(before) : automation::Variant(),
                                              automation::Variant(temporary)};
        // The new control comes back as the result of a method call, so it has to be taken out of
        // the Variant as an object before it can be wrapped.
        return CommandBarControl(Call(dispid::ControlsAdd, std::move(args)).ToObject());
    }
};

// Defined only here, since the function needs the complete CommandBarControls to return one by
// value.
inline CommandBarControls CommandBarControl::Controls() const { return CommandBarControls(GetObject(dispid::ControlControls)); }

// Client-side view of one bar. A bar that was just added is hidden, so a client has to call
// SetVisible(true) to show it.
class CommandBar : public Dispatch {
public:
    using Dispatch::Dispatch;
    std::string Name() const { return Get(dispid::BarName).ToString(); }
    int32_t Index() const { return Get(dispid::BarIndex).ToInt32(); }
    int32_t Position() const { return Get(dispid::BarPosition).ToInt32(); }
    void SetPosition(int32_t v) const { Put(dispid::BarPosition, automation::Variant(v)); }
    bool Visible() const { return Get(dispid::BarVisible).ToBool(); }
    void SetVisible(bool v) const { Put(dispid::BarVisible, automation::Variant(v)); }
    bool Enabled() const { return Get(dispid::BarEnabled).ToBool(); }
    bool BuiltIn() const { return Get(dispid::BarBuiltIn).ToBool(); }
    CommandBarControls Controls() const { return CommandBarControls(GetObject(dispid::BarControls)); }
    // Fails with error 5 on a built-in bar. Controls of the bar that are still held count as
    // deleted afterwards.
    void Delete() const { Call(dispid::BarDelete); }
};

// Client-side view of the collection, and the way in to the other wrappers: a bar gives its
// controls, and a popup among them gives its own list.
class CommandBars : public Dispatch {
public:
    using Dispatch::Dispatch;
    int32_t Count() const { return Get(dispid::Count).ToInt32(); }
    // By number from 1 (1 is the menu bar) or by name; error 5 when there is none.
    CommandBar Item(const automation::Variant& index) const { return CommandBar(GetObject(dispid::Item, {index})); }
    // An empty name makes the program choose one, such as "Custom 1". A name already in use,
    // whatever its case, or a position outside 0 to 5 fails with error 5.
    CommandBar Add(const std::string& name, int32_t position = office::msoBarFloating, bool menuBar = false,
                   bool temporary = false) const {
        // All four arguments are sent, in the published order Name, Position, MenuBar, Temporary,
        // so the defaults that apply are those of this wrapper.
        return CommandBar(Call(dispid::BarsAdd, {automation::Variant(name), automation::Variant(position),
                                                 automation::Variant(menuBar), automation::Variant(temporary)})
                              .ToObject());
    }
};

}  // namespace powerpoint::typelib
