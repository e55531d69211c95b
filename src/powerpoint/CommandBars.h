// The command-bar model: the menu bar and toolbars with their buttons and popups. The program
// starts with its built-in bars ("Menu Bar", "Standard", "Formatting"); add-ins and clients add
// their own. A view (menus and toolbars of a desktop front end) draws it and calls Execute on a
// click; Revision tells the view that something changed.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/TypeInfo.h"

namespace powerpoint {

class Application;
class CommandBars;
class CommandBarControls;

class CommandBarControl : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    CommandBarControl(CommandBars& model, CommandBarControls& parent, int32_t type, int32_t id, std::string parameter,
                      bool temporary, bool builtIn);
    ~CommandBarControl() override;

    int32_t ControlType() const { return type_; }
    bool IsPopup() const;
    int32_t Id() const { return id_; }
    int32_t Index() const;
    const std::string& Parameter() const { return parameter_; }
    bool Temporary() const { return temporary_; }
    bool BuiltIn() const { return builtIn_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string v);
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string v);
    bool BeginGroup() const { return beginGroup_; }
    void SetBeginGroup(bool v);
    const std::string& OnAction() const { return onAction_; }
    void SetOnAction(std::string v);
    const std::string& TooltipText() const { return tooltipText_; }
    void SetTooltipText(std::string v);
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    // Popups: the controls of the submenu (error 438 on a button).
    CommandBarControls& Controls();
    // Buttons (error 438 on a popup).
    int32_t Style() const;
    void SetStyle(int32_t style);
    int32_t State() const;
    void SetState(int32_t state);
    // Takes the picture on the clipboard as the face; error 5 when it holds none.
    void PasteFace();
    const std::string& Face() const { return face_; }
    // What a click does: a button with an action runs it as a macro (Application.Run).
    void Execute();
    void Delete();
    bool Deleted() const { return parent_ == nullptr; }
    // The bar or popup goes: so does the control.
    void Detach();
    // Error ObjectDeleted once the control has been deleted.
    void RequireAlive() const;

private:
    void RequireButton() const;
    void Changed();
    CommandBars* model_;
    CommandBarControls* parent_;
    int32_t type_;
    int32_t id_;
    std::string parameter_;
    bool temporary_;
    bool builtIn_;
    std::string caption_, tag_, onAction_, tooltipText_;
    bool beginGroup_ = false;
    bool visible_ = true;
    bool enabled_ = true;
    int32_t style_ = 0;  // msoButtonAutomatic
    int32_t state_ = 0;
    std::string face_;
    automation::Ref<CommandBarControls> controls_;  // popups only
};

class CommandBarControls : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    explicit CommandBarControls(CommandBars& model);

    int Count() const { return static_cast<int>(controls_.size()); }
    // From 1; error 9 otherwise.
    CommandBarControl& Item(int index) const;
    // Type 1 (button) or 10 (popup), else error 5. `before`: the 1-based position to insert at,
    // 0 (or beyond the end) to append.
    CommandBarControl& Add(int32_t type, int32_t id = 1, std::string parameter = {}, int before = 0,
                           bool temporary = false, bool builtIn = false);
    // First control with that tag; nullptr when none.
    CommandBarControl* FindByTag(const std::string& tag) const;
    int IndexOf(const CommandBarControl& control) const;
    void Remove(const CommandBarControl& control);
    void DetachAll();
    const std::vector<automation::Ref<CommandBarControl>>& All() const { return controls_; }

private:
    CommandBars* model_;
    std::vector<automation::Ref<CommandBarControl>> controls_;
};

class CommandBar : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    CommandBar(CommandBars& model, std::string name, int32_t position, bool menuBar, bool temporary, bool builtIn);
    ~CommandBar() override;

    const std::string& Name() const { return name_; }
    int32_t Position() const { return position_; }
    void SetPosition(int32_t position);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool MenuBar() const { return menuBar_; }
    bool Temporary() const { return temporary_; }
    bool BuiltIn() const { return builtIn_; }
    int32_t Index() const;
    CommandBarControls& Controls();
    // Built-in bars cannot be deleted (error 5).
    void Delete();
    void Detach();
    // Error ObjectDeleted once the bar has been deleted.
    void RequireAlive() const;

private:
    CommandBars* model_;
    std::string name_;
    int32_t position_;
    bool menuBar_, temporary_, builtIn_;
    bool visible_;
    bool enabled_ = true;
    automation::Ref<CommandBarControls> controls_;
};

class CommandBars : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();
    // With the program's built-in bars; actions run through `application`.
    explicit CommandBars(Application& application);
    ~CommandBars() override;

    int Count() const { return static_cast<int>(bars_.size()); }
    // By number from 1 or by name (without regard to case); error 5 when there is none.
    CommandBar& Item(const automation::Variant& index) const;
    CommandBar* Find(const std::string& name) const;
    // Error 5 when a bar of that name exists already.
    CommandBar& Add(std::string name, int32_t position, bool menuBar, bool temporary);
    int IndexOf(const CommandBar& bar) const;
    void Remove(const CommandBar& bar);
    // The program ends: temporary bars and controls go.
    void DiscardTemporary();
    const std::vector<automation::Ref<CommandBar>>& All() const { return bars_; }

    // Goes up by one with every change to a bar or control.
    uint64_t Revision() const { return revision_; }
    void Changed() { ++revision_; }
    Application& GetApplication() const { return *application_; }

private:
    void AddBuiltInBars();
    Application* application_;
    std::vector<automation::Ref<CommandBar>> bars_;
    uint64_t revision_ = 0;
    int customCount_ = 0;
};

}  // namespace powerpoint
