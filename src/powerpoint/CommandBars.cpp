// The command-bar model and its automation members.
#include "powerpoint/CommandBars.h"

#include "automation/Utf8.h"
#include "platform/Clipboard.h"
#include "platform/Platform.h"
#include "powerpoint/Application.h"
#include "powerpoint/CommandBarsTypeLib.h"
#include "powerpoint/ProgramErrors.h"

namespace powerpoint {

using automation::Arguments;
using automation::Variant;
namespace dispid = typelib::dispid;
namespace office = typelib::office;

namespace {

// Reports a member that the shared type offers but this kind of control lacks, such as Style on a
// popup, as error 438. It never returns, so a caller can go straight on to code that relies on the
// right kind.
[[noreturn]] void NotSupported(const char* what) {
    Fail(automation::error::MemberNotSupported, std::string("Object doesn't support this property or method: ") + what);
}

// Wraps a model object for return to an automation client. The Variant holds a Ref, so the object
// can outlive its removal from the model while a client keeps it; the RequireAlive checks are
// there for such objects.
template <class T>
Variant ObjectOf(T& object) {
    return Variant(automation::Ref<automation::Object>(&object));
}

}  // namespace

// ---- controls

const automation::TypeInfo& CommandBarControl::TypeDescription() {
    using C = CommandBarControl;
    // Built once, on first use, and shared by buttons and popups alike. The plain accessors in the
    // header do not check for deletion, so the getters of stored values call RequireAlive first;
    // setters and methods make that check themselves. A Get and its Put share one dispatch id.
    static const automation::TypeInfo type =
        automation::ClassBuilder<C>("CommandBarControl", "{000C0308-0000-0000-C000-000000000046}", "CommandBarControl",
                                    "{000C0308-0000-0000-C000-000000000046}")
            .NotCreatable()
            .Get("Type", dispid::ControlType, "Long", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.ControlType()); })
            .Get("Id", dispid::ControlId, "Long", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.Id()); })
            .Get("Index", dispid::ControlIndex, "Long", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.Index()); })
            .Get("Parameter", dispid::ControlParameter, "String", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.Parameter()); })
            .Get("BuiltIn", dispid::ControlBuiltIn, "Boolean", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.BuiltIn()); })
            .Get("Caption", dispid::ControlCaption, "String", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.Caption()); })
            .Put("Caption", dispid::ControlCaption, automation::ByVal("Caption", "String"),
                 [](C& c, Arguments& a) { c.SetCaption(a.String(0)); return Variant(); })
            .Get("Tag", dispid::ControlTag, "String", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.Tag()); })
            .Put("Tag", dispid::ControlTag, automation::ByVal("Tag", "String"),
                 [](C& c, Arguments& a) { c.SetTag(a.String(0)); return Variant(); })
            .Get("BeginGroup", dispid::ControlBeginGroup, "Boolean", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.BeginGroup()); })
            .Put("BeginGroup", dispid::ControlBeginGroup, automation::ByVal("BeginGroup", "Boolean"),
                 [](C& c, Arguments& a) { c.SetBeginGroup(a.Bool(0)); return Variant(); })
            .Get("OnAction", dispid::ControlOnAction, "String", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.OnAction()); })
            .Put("OnAction", dispid::ControlOnAction, automation::ByVal("OnAction", "String"),
                 [](C& c, Arguments& a) { c.SetOnAction(a.String(0)); return Variant(); })
            .Get("TooltipText", dispid::ControlTooltipText, "String", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.TooltipText()); })
            .Put("TooltipText", dispid::ControlTooltipText, automation::ByVal("TooltipText", "String"),
                 [](C& c, Arguments& a) { c.SetTooltipText(a.String(0)); return Variant(); })
            .Get("Visible", dispid::ControlVisible, "Boolean", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.Visible()); })
            .Put("Visible", dispid::ControlVisible, automation::ByVal("Visible", "Boolean"),
                 [](C& c, Arguments& a) { c.SetVisible(a.Bool(0)); return Variant(); })
            .Get("Enabled", dispid::ControlEnabled, "Boolean", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.Enabled()); })
            .Put("Enabled", dispid::ControlEnabled, automation::ByVal("Enabled", "Boolean"),
                 [](C& c, Arguments& a) { c.SetEnabled(a.Bool(0)); return Variant(); })
            .Method("Delete", dispid::ControlDelete, {automation::OptionalByVal("Temporary", "Variant", Variant())}, "",
                    [](C& c, Arguments&) { c.Delete(); return Variant(); })
            .Method("Execute", dispid::ControlExecute, {}, "", [](C& c, Arguments&) { c.Execute(); return Variant(); })
            .Get("Controls", dispid::ControlControls, "CommandBarControls", [](C& c, Arguments&) { return ObjectOf(c.Controls()); })
            .Get("Style", dispid::ControlStyle, "Long", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.Style()); })
            .Put("Style", dispid::ControlStyle, automation::ByVal("Style", "Long"),
                 [](C& c, Arguments& a) { c.SetStyle(a.Long(0)); return Variant(); })
            .Get("State", dispid::ControlState, "Long", [](C& c, Arguments&) { c.RequireAlive(); return Variant(c.State()); })
            .Put("State", dispid::ControlState, automation::ByVal("State", "Long"),
                 [](C& c, Arguments& a) { c.SetState(a.Long(0)); return Variant(); })
            .Method("PasteFace", dispid::ControlPasteFace, {}, "", [](C& c, Arguments&) { c.PasteFace(); return Variant(); })
            .Build();
    return type;
}

// The control only notes its parent list here; CommandBarControls::Add is what puts it into that
// list. Parent and model are plain pointers, because the parent already holds the control by Ref
// and a Ref back would tie the two into a cycle.
CommandBarControl::CommandBarControl(CommandBars& model, CommandBarControls& parent, int32_t type, int32_t id,
                                     std::string parameter, bool temporary, bool builtIn)
    : Object(TypeDescription()), model_(&model), parent_(&parent), type_(type), id_(id), parameter_(std::move(parameter)),
      temporary_(temporary), builtIn_(builtIn) {
    // A button keeps a null controls_, so code that reaches for the submenu must test IsPopup or
    // the pointer first.
    if (IsPopup()) controls_ = automation::New<CommandBarControls>(model);
}

// A client may still hold controls of this submenu. Detaching them clears their pointer to the
// list, which may go away together with this popup.
CommandBarControl::~CommandBarControl() {
    if (controls_) controls_->DetachAll();
}

// The type is fixed at construction, so controls_ is set exactly when this returns true.
bool CommandBarControl::IsPopup() const { return type_ == office::msoControlPopup; }

// A null parent_, set by Detach, is the mark of deletion. model_ is not cleared at that point, so
// a setter must pass this check before it calls Changed.
void CommandBarControl::RequireAlive() const {
    if (!parent_) Fail(error::ObjectDeleted, "The command bar control \"" + caption_ + "\" has been deleted.");
}

// The deletion check comes first, so a deleted popup reports that it is deleted and not that it
// lacks the member.
void CommandBarControl::RequireButton() const {
    RequireAlive();
    if (IsPopup()) NotSupported("a popup has no button properties");
}

// Raises the model's revision. Setters call it after storing the value, even when the new value
// equals the old one.
void CommandBarControl::Changed() { model_->Changed(); }

// Looked up in the parent's list on each call and not stored, so it stays right when controls are
// inserted or removed ahead of this one.
int32_t CommandBarControl::Index() const {
    RequireAlive();
    return parent_->IndexOf(*this);
}

// The setters from here to SetEnabled follow one order: check for deletion, store, raise the
// revision. A failed check leaves both the value and the revision as they were.
void CommandBarControl::SetCaption(std::string v) {
    RequireAlive();
    caption_ = std::move(v);
    Changed();
}

void CommandBarControl::SetTag(std::string v) {
    RequireAlive();
    tag_ = std::move(v);
    Changed();
}

void CommandBarControl::SetBeginGroup(bool v) {
    RequireAlive();
    beginGroup_ = std::move(v);
    Changed();
}

void CommandBarControl::SetOnAction(std::string v) {
    RequireAlive();
    onAction_ = std::move(v);
    Changed();
}

void CommandBarControl::SetTooltipText(std::string v) {
    RequireAlive();
    tooltipText_ = std::move(v);
    Changed();
}

void CommandBarControl::SetVisible(bool v) {
    RequireAlive();
    visible_ = std::move(v);
    Changed();
}

void CommandBarControl::SetEnabled(bool v) {
    RequireAlive();
    enabled_ = std::move(v);
    Changed();
}

CommandBarControls& CommandBarControl::Controls() {
    RequireAlive();
    // Must come before the dereference below, as a button has no list.
    if (!IsPopup()) NotSupported("a button has no controls");
    return *controls_;
}

int32_t CommandBarControl::Style() const {
    RequireButton();
    return style_;
}

void CommandBarControl::SetStyle(int32_t style) {
    RequireButton();
    // Takes 0 to 3. A style of 4 fails before style_ is touched, so the button keeps its old style
    // and the revision does not move.
    if (style < 0 || style > office::msoButtonIconAndCaption) {
        Fail(automation::error::InvalidProcedureCall, "Style " + std::to_string(style) + " is no button style.");
    }
    style_ = style;
    Changed();
}

int32_t CommandBarControl::State() const {
    RequireButton();
    return state_;
}

void CommandBarControl::SetState(int32_t state) {
    RequireButton();
    // This is a choice of two values and not a range: 0 is up and -1 is down, so 1 is refused.
    if (state != office::msoButtonUp && state != office::msoButtonDown) {
        Fail(automation::error::InvalidProcedureCall, "State " + std::to_string(state) + " is no button state.");
    }
    state_ = state;
    Changed();
}

void CommandBarControl::PasteFace() {
    RequireButton();
    auto picture = platform::Current().clipboard().GetData(platform::ClipboardFormat::Picture);
    // A missing picture and an empty one are treated alike. The test precedes the move, so a
    // failed paste keeps the previous face.
    if (!picture || picture->empty()) {
        Fail(automation::error::InvalidProcedureCall, "PasteFace : the clipboard holds no picture.");
    }
    face_ = std::move(*picture);
    Changed();
}

void CommandBarControl::Execute() {
    RequireAlive();
    // A popup or a button without an action does nothing and raises no error, so a view can pass
    // on a click without looking at the control first.
    if (IsPopup() || onAction_.empty()) return;
    // Run takes its arguments by non-const reference, so a named vector is needed even when there
    // is nothing to pass.
    std::vector<Variant> none;
    // The macro's result is dropped, but a failure such as an unknown macro name goes on to the
    // caller.
    model_->GetApplication().Run(onAction_, none);
}

// Works on built-in controls too, unlike CommandBar::Delete, which refuses built-in bars.
void CommandBarControl::Delete() {
    RequireAlive();
    // The parent's list may hold the last reference. This one keeps the control from being
    // destroyed by Remove while its own method is still running.
    automation::Ref<CommandBarControl> keep(this);
    parent_->Remove(*this);
}

// Marks the control as deleted and, for a popup, does the same to its whole submenu, level by
// level. It leaves the parent's list alone; Remove and DetachAll take the control out of it
// themselves.
void CommandBarControl::Detach() {
    parent_ = nullptr;
    if (controls_) controls_->DetachAll();
}

// ---- control lists

const automation::TypeInfo& CommandBarControls::TypeDescription() {
    using C = CommandBarControls;
    // Called without arguments, Add appends a permanent button with id 1, as the defaults below
    // supply type 1, id 1 and Temporary false.
    static const automation::TypeInfo type =
        automation::ClassBuilder<C>("CommandBarControls", "{000C0306-0000-0000-C000-000000000046}", "CommandBarControls",
                                    "{000C0306-0000-0000-C000-000000000046}")
            .NotCreatable()
            .Get("Count", dispid::Count, "Long", [](C& c, Arguments&) { return Variant(int32_t{c.Count()}); })
            .Method("Item", dispid::Item, {automation::ByVal("Index", "Long")}, "CommandBarControl",
                    [](C& c, Arguments& a) { return ObjectOf(c.Item(a.Long(0))); })
            .Method("Add", dispid::ControlsAdd,
                    {automation::OptionalByVal("Type", "Variant", Variant(office::msoControlButton)),
                     automation::OptionalByVal("Id", "Variant", Variant(int32_t{1})),
                     automation::OptionalByVal("Parameter", "Variant", Variant()),
                     automation::OptionalByVal("Before", "Variant", Variant()),
                     automation::OptionalByVal("Temporary", "Variant", Variant(false))},
                    "CommandBarControl",
                    [](C& c, Arguments& a) {
                        // An omitted Before arrives as an empty Variant and becomes 0, which Add
                        // reads as the end of the list. The builtIn parameter is not passed, so
                        // controls added by clients count as custom ones.
                        const int before = a[3].IsEmpty() ? 0 : a.Long(3);
                        return ObjectOf(c.Add(a.Long(0), a.Long(1), a.String(2), before, a.Bool(4)));
                    })
            .Build();
    return type;
}

// The list knows the model, which it notifies and hands on to new controls, but not the bar or
// popup that owns it.
CommandBarControls::CommandBarControls(CommandBars& model) : Object(TypeDescription()), model_(&model) {}

CommandBarControl& CommandBarControls::Item(int index) const {
    if (index < 1 || index > Count()) {
        Fail(automation::error::SubscriptOutOfRange, "Controls.Item : there is no control " + std::to_string(index) + ".");
    }
    // Positions count from 1 and slots from 0, so control 3 is in slot 2. The check above keeps
    // out 0, which would turn into a huge unsigned slot number.
    return *controls_[static_cast<std::size_t>(index - 1)];
}

CommandBarControl& CommandBarControls::Add(int32_t type, int32_t id, std::string parameter, int before, bool temporary,
                                           bool builtIn) {
    // IsPopup treats whatever is not 10 as a button, so other types must be stopped here. Nothing
    // has been created yet, and a refusal leaves the list unchanged.
    if (type != office::msoControlButton && type != office::msoControlPopup) {
        Fail(automation::error::InvalidProcedureCall, "Controls.Add : control type " + std::to_string(type) +
                                                          " is not offered (1 button, 10 popup).");
    }
    auto control = automation::New<CommandBarControl>(*model_, *this, type, id, std::move(parameter), temporary, builtIn);
    // With three controls, a `before` of 2 gives slot 1, ahead of the second control; 0, 4 or a
    // negative number gives slot 3, the end.
    const std::size_t at = before >= 1 && before <= Count() ? static_cast<std::size_t>(before - 1) : controls_.size();
    // insert returns an iterator to the Ref, hence the two stars. The result refers to the control
    // itself and not to its slot, so it stays valid when the vector grows.
    CommandBarControl& added = **controls_.insert(controls_.begin() + static_cast<std::ptrdiff_t>(at), std::move(control));
    model_->Changed();
    return added;
}

// Searches this list only and does not go down into popups. A new control has an empty tag, so an
// empty `tag` finds the first untagged control.
CommandBarControl* CommandBarControls::FindByTag(const std::string& tag) const {
    for (const auto& control : controls_) {
        if (control->Tag() == tag) return control.get();
    }
    return nullptr;
}

// Compares addresses, so controls with equal captions or ids are still told apart. The result
// counts from 1, and 0 means the control is not in this list.
int CommandBarControls::IndexOf(const CommandBarControl& control) const {
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        if (controls_[i].get() == &control) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Detaches first, while the list's reference still keeps the control alive. A control that is not
// in the list changes nothing, and the revision stays put.
void CommandBarControls::Remove(const CommandBarControl& control) {
    for (auto it = controls_.begin(); it != controls_.end(); ++it) {
        if (it->get() == &control) {
            (*it)->Detach();
            // This may destroy the control and invalidates the iterator, so neither `control` nor
            // `it` is used again before the return.
            controls_.erase(it);
            model_->Changed();
            return;
        }
    }
}

// Used when the owning bar or popup goes. It does not raise the revision, as removing the owner is
// already counted as one change. A repeated call, from Detach and then from the owner's
// destructor, finds an empty list and does nothing.
void CommandBarControls::DetachAll() {
    for (auto& control : controls_) control->Detach();
    controls_.clear();
}

// ---- bars

const automation::TypeInfo& CommandBar::TypeDescription() {
    using B = CommandBar;
    // Follows the same pattern as the control's type. Type is derived from the menu-bar flag: 1
    // for a menu bar, 0 for other bars.
    static const automation::TypeInfo type =
        automation::ClassBuilder<B>("CommandBar", "{000C0304-0000-0000-C000-000000000046}", "CommandBar",
                                    "{000C0304-0000-0000-C000-000000000046}")
            .NotCreatable()
            .Get("Name", dispid::BarName, "String", [](B& b, Arguments&) { b.RequireAlive(); return Variant(b.Name()); })
            .Get("Index", dispid::BarIndex, "Long", [](B& b, Arguments&) { b.RequireAlive(); return Variant(b.Index()); })
            .Get("BuiltIn", dispid::BarBuiltIn, "Boolean", [](B& b, Arguments&) { b.RequireAlive(); return Variant(b.BuiltIn()); })
            .Get("Type", dispid::BarType, "Long", [](B& b, Arguments&) { return Variant(int32_t{b.MenuBar() ? 1 : 0}); })
            .Get("Position", dispid::BarPosition, "Long", [](B& b, Arguments&) { b.RequireAlive(); return Variant(b.Position()); })
            .Put("Position", dispid::BarPosition, automation::ByVal("Position", "Long"),
                 [](B& b, Arguments& a) { b.SetPosition(a.Long(0)); return Variant(); })
            .Get("Visible", dispid::BarVisible, "Boolean", [](B& b, Arguments&) { b.RequireAlive(); return Variant(b.Visible()); })
            .Put("Visible", dispid::BarVisible, automation::ByVal("Visible", "Boolean"),
                 [](B& b, Arguments& a) { b.SetVisible(a.Bool(0)); return Variant(); })
            .Get("Enabled", dispid::BarEnabled, "Boolean", [](B& b, Arguments&) { b.RequireAlive(); return Variant(b.Enabled()); })
            .Put("Enabled", dispid::BarEnabled, automation::ByVal("Enabled", "Boolean"),
                 [](B& b, Arguments& a) { b.SetEnabled(a.Bool(0)); return Variant(); })
            .Get("Controls", dispid::BarControls, "CommandBarControls", [](B& b, Arguments&) { return ObjectOf(b.Controls()); })
            .Method("Delete", dispid::BarDelete, {}, "", [](B& b, Arguments&) { b.Delete(); return Variant(); })
            .Build();
    return type;
}

// visible_ starts out equal to builtIn: the program's own bars show at once, while an added bar
// stays hidden until its Visible is set. The position is not checked here; CommandBars::Add does
// that beforehand.
CommandBar::CommandBar(CommandBars& model, std::string name, int32_t position, bool menuBar, bool temporary, bool builtIn)
    : Object(TypeDescription()), model_(&model), name_(std::move(name)), position_(position), menuBar_(menuBar),
      temporary_(temporary), builtIn_(builtIn), visible_(builtIn), controls_(automation::New<CommandBarControls>(model)) {}

// As with a popup, controls that clients still hold must lose their pointer to this bar's list.
CommandBar::~CommandBar() { controls_->DetachAll(); }

// For a bar the mark of deletion is a null model_, where a control uses parent_. The name is kept,
// so the message can still give it.
void CommandBar::RequireAlive() const {
    if (!model_) Fail(error::ObjectDeleted, "The command bar \"" + name_ + "\" has been deleted.");
}

void CommandBar::SetPosition(int32_t position) {
    RequireAlive();
    // Takes 0 (left) to 5 (popup); 6 or -1 fails and the bar stays where it was.
    if (position < office::msoBarLeft || position > office::msoBarPopup) {
        Fail(automation::error::InvalidProcedureCall, "Position " + std::to_string(position) + " is no bar position.");
    }
    position_ = position;
    model_->Changed();
}

void CommandBar::SetVisible(bool visible) {
    RequireAlive();
    visible_ = visible;
    model_->Changed();
}

void CommandBar::SetEnabled(bool enabled) {
    RequireAlive();
    enabled_ = enabled;
    model_->Changed();
}

int32_t CommandBar::Index() const {
    RequireAlive();
    return model_->IndexOf(*this);
}

CommandBarControls& CommandBar::Controls() {
    RequireAlive();
    return *controls_;
}

void CommandBar::Delete() {
    RequireAlive();
    // The refusal sits here and not in CommandBars::Remove, so code that calls Remove directly
    // goes past it.
    if (builtIn_) Fail(automation::error::InvalidProcedureCall, "The built-in bar \"" + name_ + "\" cannot be deleted.");
    // Keeps the bar alive until this method returns, since the collection may hold the last
    // reference.
    automation::Ref<CommandBar> keep(this);
    model_->Remove(*this);
}

// From here on RequireAlive fails for the bar and for its controls at every depth, whoever still
// holds them.
void CommandBar::Detach() {
    model_ = nullptr;
    controls_->DetachAll();
}

// ---- the collection

const automation::TypeInfo& CommandBars::TypeDescription() {
    using C = CommandBars;
    // Item takes a Variant here, where the control list takes a Long, because a bar can also be
    // asked for by name. Add without arguments makes a floating, permanent bar that is not a menu
    // bar.
    static const automation::TypeInfo type =
        automation::ClassBuilder<C>("CommandBars", "{000C0302-0000-0000-C000-000000000046}", "_CommandBars",
                                    "{000C0302-0000-0000-C000-000000000046}")
            .NotCreatable()
            .Get("Count", dispid::Count, "Long", [](C& c, Arguments&) { return Variant(int32_t{c.Count()}); })
            .Method("Item", dispid::Item, {automation::ByVal("Index", "Variant")}, "CommandBar",
                    [](C& c, Arguments& a) { return ObjectOf(c.Item(a[0])); })
            .Method("Add", dispid::BarsAdd,
                    {automation::OptionalByVal("Name", "Variant", Variant()),
                     automation::OptionalByVal("Position", "Variant", Variant(office::msoBarFloating)),
                     automation::OptionalByVal("MenuBar", "Variant", Variant(false)),
                     automation::OptionalByVal("Temporary", "Variant", Variant(false))},
                    "CommandBar",
                    [](C& c, Arguments& a) { return ObjectOf(c.Add(a.String(0), a.Long(1), a.Bool(2), a.Bool(3))); })
            .Build();
    return type;
}

CommandBars::CommandBars(Application& application) : Object(TypeDescription()), application_(&application) {
    AddBuiltInBars();
}

// Clients may hold bars longer than the collection lives. Clearing their model pointer makes later
// calls fail with ObjectDeleted and keeps them from reaching a destroyed model.
CommandBars::~CommandBars() {
    for (auto& bar : bars_) bar->Detach();
}

void CommandBars::AddBuiltInBars() {
    // Office's own control ids, so that a client looking for a built-in control by id finds it.
    struct Entry {
        const char* caption;
        int32_t id;
    };
    // Puts the bar straight into bars_, because CommandBars::Add would mark it as not built in.
    // The entries are appended in the order given, all with the one control type passed for the
    // bar.
    auto addBar = [this](const char* name, bool menuBar, std::initializer_list<Entry> entries, int32_t type) {
        auto& bar = *bars_.emplace_back(
            automation::New<CommandBar>(*this, name, office::msoBarTop, menuBar, false, true));
        for (const Entry& e : entries) bar.Controls().Add(type, e.id, {}, 0, false, true).SetCaption(e.caption);
    };
    // Comes first so that the menu bar is number 1. Its nine popups start with empty submenus.
    addBar("Menu Bar", true,
           {{"&File", 30002}, {"&Edit", 30003}, {"&View", 30004}, {"&Insert", 30005}, {"F&ormat", 30006},
            {"&Tools", 30007}, {"Sli&de Show", 30011}, {"&Window", 30009}, {"&Help", 30010}},
           office::msoControlPopup);
    addBar("Standard", false, {{"&New", 2520}, {"&Open...", 23}, {"&Save", 3}, {"&Print", 2521}}, office::msoControlButton);
    addBar("Formatting", false, {{"&Bold", 113}, {"&Italic", 114}, {"&Underline", 115}, {"&Shadow", 396}},
           office::msoControlButton);
    // Filling the bars has raised the counter twice for each of the 17 entries, once in Add and
    // once in SetCaption, to 34. The reset lets a new model start at 0.
    revision_ = 0;
}

// Add refuses a name this method finds and bars cannot be renamed, so there is at most one match.
CommandBar* CommandBars::Find(const std::string& name) const {
    for (const auto& bar : bars_) {
        if (automation::EqualsNoCase(bar->Name(), name)) return bar.get();
    }
    return nullptr;
}

CommandBar& CommandBars::Item(const Variant& index) const {
    // A number is never tried as a name. With three bars, 3 gives slot 2, while 0 or 4 drops
    // through to the error at the end.
    if (index.IsNumeric()) {
        const int32_t n = index.ToInt32();
        if (n >= 1 && n <= Count()) return *bars_[static_cast<std::size_t>(n - 1)];
    } else if (CommandBar* bar = Find(index.ToString())) {
        return *bar;
    }
    Fail(automation::error::InvalidProcedureCall, "CommandBars.Item : there is no command bar \"" + index.ToString() + "\".");
}

CommandBar& CommandBars::Add(std::string name, int32_t position, bool menuBar, bool temporary) {
    // The first unnamed bar becomes "Custom 1", the next "Custom 2". The counter does not go down
    // when a bar is deleted, so a number is not handed out twice.
    if (name.empty()) name = "Custom " + std::to_string(++customCount_);
    // Name and position are both checked before the bar is created, so a refused call leaves the
    // collection and its revision unchanged.
    if (Find(name)) Fail(automation::error::InvalidProcedureCall, "CommandBars.Add : a bar named \"" + name + "\" exists already.");
    if (position < office::msoBarLeft || position > office::msoBarPopup) {
        Fail(automation::error::InvalidProcedureCall, "Position " + std::to_string(position) + " is no bar position.");
    }
    // New bars go to the end, so the numbers of the existing ones do not shift.
    CommandBar& bar = *bars_.emplace_back(automation::New<CommandBar>(*this, std::move(name), position, menuBar, temporary, false));
    Changed();
    return bar;
}

int CommandBars::IndexOf(const CommandBar& bar) const {
    for (std::size_t i = 0; i < bars_.size(); ++i) {
        if (bars_[i].get() == &bar) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Works as CommandBarControls::Remove does: detach, erase, then raise the revision once for the
// bar and everything on it.
void CommandBars::Remove(const CommandBar& bar) {
    for (auto it = bars_.begin(); it != bars_.end(); ++it) {
        if (it->get() == &bar) {
            (*it)->Detach();
            bars_.erase(it);
            Changed();
            return;
        }
    }
}

namespace {
// Clears one list and the submenus below it. A temporary popup goes with its whole content, so
// only permanent popups are searched further.
void DiscardTemporaryControls(CommandBarControls& controls) {
    // Collected first and removed afterwards, because Remove erases from the very vector the loop
    // walks. The plain pointers hold, as the list keeps each control until its own turn.
    std::vector<CommandBarControl*> temporary;
    for (const auto& control : controls.All()) {
        if (control->Temporary()) {
            temporary.push_back(control.get());
        } else if (control->IsPopup()) {
            DiscardTemporaryControls(control->Controls());
        }
    }
    for (CommandBarControl* control : temporary) controls.Remove(*control);
}
}  // namespace

// Built-in bars are created as permanent and therefore stay, but temporary controls that were
// added to them go.
void CommandBars::DiscardTemporary() {
    std::vector<CommandBar*> temporary;
    for (const auto& bar : bars_) {
        if (bar->Temporary()) {
            temporary.push_back(bar.get());
        } else {
            DiscardTemporaryControls(bar->Controls());
        }
    }
    // Goes through Remove, so references that clients still hold report the bar as deleted and the
    // revision rises for each bar.
    for (CommandBar* bar : temporary) Remove(*bar);
}

}  // namespace powerpoint
