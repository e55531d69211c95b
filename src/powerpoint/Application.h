// The presentation program's application object: it publishes itself in the running-object
// table as "PowerPoint.Application", holds the open presentations, the add-in list and the
// command bars, and runs the macros of the macro projects loaded into it.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/TypeInfo.h"
#include "powerpoint/MacroProject.h"
#include "powerpoint/ProgramErrors.h"

namespace powerpoint {

class AddIns;
class CommandBars;
class DocumentWindow;
class Presentation;
class Presentations;

class Application : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();

    // Starts the program: a new application object, published in the running-object table.
    static automation::Ref<Application> Start();
    // Ends it: closes every presentation (unsaved changes are dropped), unloads the add-ins,
    // discards temporary command bars and revokes the publication; clients holding references
    // get errors from now on.
    void Quit();
    bool Running() const { return cookie_ != 0; }
    // Error 0x800706BA (the server is unavailable) once the program has ended.
    void RequireRunning() const;

    // Loads a macro project under its name ("Pelorin"); a later load under the same name replaces it.
    void LoadMacroProject(const std::string& name, std::shared_ptr<MacroProject> project);
    void UnloadMacroProject(const std::string& name);
    // "Project!Module.Macro"; without "Project!" every loaded project is asked in turn. An
    // unknown macro or one of a project that is not loaded fails with error::MacroNotFound.
    automation::Variant Run(const std::string& macroName, std::vector<automation::Variant>& args);

    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    // 1 normal, 2 minimized, 3 maximized.
    int32_t WindowState() const { return windowState_; }
    void SetWindowState(int32_t state);

    AddIns& GetAddIns() { return *addIns_; }
    Presentations& GetPresentations() { return *presentations_; }
    CommandBars& GetCommandBars() { return *commandBars_; }
    // The presentation of the active window; an error when no presentation has a window.
    Presentation& ActivePresentation() const;
    // The active window; an error when there is none.
    DocumentWindow& ActiveWindow() const;
    bool HasActiveWindow() const { return static_cast<bool>(activeWindow_); }

    // Called by DocumentWindow::Activate and Presentation::Close.
    void SetActiveWindow(DocumentWindow* window);
    void PresentationClosed(Presentation& presentation);

private:
    Application();
    uint32_t cookie_ = 0;
    bool visible_ = false;
    int32_t windowState_ = 1;
    std::map<std::string, std::shared_ptr<MacroProject>, std::less<>> projects_;
    automation::Ref<AddIns> addIns_;
    automation::Ref<Presentations> presentations_;
    automation::Ref<CommandBars> commandBars_;
    automation::Ref<DocumentWindow> activeWindow_;
};

}  // namespace powerpoint
