// The application object, its macro runner and its window bookkeeping.
#include "powerpoint/Application.h"

#include "automation/RunningObjectTable.h"
#include "automation/Utf8.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/CommandBars.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "powerpoint/Presentations.h"

namespace powerpoint {

using automation::Arguments;
using automation::Variant;
namespace dispid = typelib::dispid;

namespace {
constexpr int32_t kWindowNormal = 1;
constexpr int32_t kWindowMaximized = 3;

// Turns a typed object into a reference to the Object base, the form in which the getters below
// return it in a Variant.
template <class T>
Variant ObjectOf(T& object) {
    return Variant(automation::Ref<automation::Object>(&object));
}
}  // namespace

// The property handlers call RequireRunning themselves, because the C++ methods behind them do not
// all check. Run checks inside the method, and Quit goes without since it may be called again
// after the end. A new property needs the check in its handler.
const automation::TypeInfo& Application::TypeDescription() {
    using A = Application;
    static const automation::TypeInfo type =
        automation::ClassBuilder<A>("Application", "{91493441-5A91-11CF-8700-00AA0060263B}", "_Application",
                                    "{91493442-5A91-11CF-8700-00AA0060263B}")
            .Method("Run", dispid::Run, {automation::ByVal("MacroName", "String"), automation::ByRef("safeArrayOfParams", "Variant")},
                    "Variant",
                    [](A& app, Arguments& a) {
                        // An Empty second argument means a macro without parameters; otherwise it
                        // must convert to an array.
                        std::vector<Variant> args = a[1].IsEmpty() ? std::vector<Variant>{} : a[1].ToArray();
                        Variant result = app.Run(a.String(0), args);
                        // Written back after the call so that changes the macro made to its
                        // arguments reach the caller. If Run throws, the caller's array stays as
                        // it was.
                        a[1] = Variant(std::move(args));
                        return result;
                    })
            .Get("Visible", dispid::Visible, "Boolean",
                 [](A& app, Arguments&) {
                     app.RequireRunning();
                     return Variant(app.Visible());
                 })
            .Put("Visible", dispid::Visible, automation::ByVal("Visible", "Boolean"),
                 [](A& app, Arguments& a) {
                     app.RequireRunning();
                     app.SetVisible(a.Bool(0));
                     return Variant();
                 })
            .Get("WindowState", dispid::WindowState, "Long",
                 [](A& app, Arguments&) {
                     app.RequireRunning();
                     return Variant(app.WindowState());
                 })
            .Put("WindowState", dispid::WindowState, automation::ByVal("WindowState", "Long"),
                 [](A& app, Arguments& a) {
                     app.RequireRunning();
                     app.SetWindowState(a.Long(0));
                     return Variant();
                 })
            .Get("AddIns", dispid::AddIns, "AddIns",
                 [](A& app, Arguments&) {
                     app.RequireRunning();
                     return ObjectOf(app.GetAddIns());
                 })
            .Get("Presentations", dispid::Presentations, "Presentations",
                 [](A& app, Arguments&) {
                     app.RequireRunning();
                     return ObjectOf(app.GetPresentations());
                 })
            .Get("ActivePresentation", dispid::ActivePresentation, "Presentation",
                 [](A& app, Arguments&) {
                     app.RequireRunning();
                     return ObjectOf(app.ActivePresentation());
                 })
            .Get("ActiveWindow", dispid::ActiveWindow, "DocumentWindow",
                 [](A& app, Arguments&) {
                     app.RequireRunning();
                     return ObjectOf(app.ActiveWindow());
                 })
            .Get("CommandBars", dispid::CommandBars, "CommandBars",
                 [](A& app, Arguments&) {
                     app.RequireRunning();
                     return ObjectOf(app.GetCommandBars());
                 })
            .Method("Quit", dispid::Quit, {}, "",
                    [](A& app, Arguments&) {
                        app.Quit();
                        return Variant();
                    })
            .Build();
    return type;
}

// The collections receive *this while the application is still under construction, so their
// constructors may keep the reference but must not use members that are not yet set.
Application::Application()
    : Object(TypeDescription()), addIns_(automation::New<AddIns>(*this)), presentations_(automation::New<Presentations>(*this)),
      commandBars_(automation::New<CommandBars>(*this)) {}

// The cookie from the running object table doubles as the running flag: nonzero from here until
// Quit. An application counts as ended until this registration is done.
automation::Ref<Application> Application::Start() {
    automation::Ref<Application> app(new Application());
    app->cookie_ = automation::RunningObjectTable::Instance().Register(typelib::kApplicationClass, app);
    return app;
}

// Takes the session down in dependency order: presentations, active window, add-ins, remaining
// projects, command bars, and last the registration. A second call returns at once.
void Application::Quit() {
    if (cookie_ == 0) return;
    // Closing happens while cookie_ is still set, so code reached from it passes RequireRunning.
    // The window reference is dropped afterwards because PresentationClosed can make another
    // window active as each presentation goes.
    presentations_->CloseAll();
    activeWindow_.Reset();
    // Add-ins unload their projects by name from projects_; the clear that follows drops whatever
    // is left there.
    addIns_->RemoveAll();
    projects_.clear();
    commandBars_->DiscardTemporary();
    const uint32_t cookie = cookie_;
    // Zeroed before Revoke, so a call that arrives during it already finds the application ended.
    // Revoke gets a local copy and no member is touched after it, so it does not matter if it
    // releases the last reference.
    cookie_ = 0;
    automation::RunningObjectTable::Instance().Revoke(cookie);
}

void Application::RequireRunning() const {
    // A client that kept a reference to an application that has ended gets what a client of a
    // vanished server process gets.
    if (cookie_ == 0) throw automation::Error(static_cast<int32_t>(0x800706BAu), kErrorSource, "The RPC server is unavailable.");
}

// Names are stored in lower case, and unloading and Run fold them the same way; all three must
// agree. A project whose name differs only in ASCII case replaces the earlier one.
void Application::LoadMacroProject(const std::string& name, std::shared_ptr<MacroProject> project) {
    projects_[automation::ToLowerAscii(name)] = std::move(project);
}

// An unknown name is ignored. A macro that is running keeps its project alive through the copy
// held in Run.
void Application::UnloadMacroProject(const std::string& name) { projects_.erase(automation::ToLowerAscii(name)); }

// "Pelorin!Start" runs Start in the project stored as "pelorin"; plain "Start" is looked for in
// the loaded projects. The arguments are passed by reference, so the macro can change them.
Variant Application::Run(const std::string& macroName, std::vector<Variant>& args) {
    RequireRunning();
    // The split is at the first "!", and a later one stays part of the macro name.
    const auto bang = macroName.find('!');
    const std::string macro = bang == std::string::npos ? macroName : macroName.substr(bang + 1);
    std::shared_ptr<MacroProject> project;  // kept: the macro may unload its own project
    if (bang != std::string::npos) {
        auto it = projects_.find(automation::ToLowerAscii(macroName.substr(0, bang)));
        // A named project that lacks the macro is not replaced by another that has it; the call
        // fails with MacroNotFound.
        if (it != projects_.end() && it->second->Has(macro)) project = it->second;
    } else {
        // Without a project name the first one that has the macro is taken, in the order of
        // projects_. Callers that need a certain project must name it.
        for (const auto& [name, candidate] : projects_) {
            if (candidate->Has(macro)) {
                project = candidate;
                break;
            }
        }
    }
    if (!project) {
        Fail(error::MacroNotFound, "Application.Run : Invalid request.  Sub or Function not defined: " + macroName);
    }
    return project->Run(macro, args);
}

void Application::SetWindowState(int32_t state) {
    // Accepts 1 to 3 and throws before storing, so a rejected value leaves the former state in
    // place.
    if (state < kWindowNormal || state > kWindowMaximized) {
        Fail(automation::error::InvalidProcedureCall, "WindowState " + std::to_string(state) + " is none of 1, 2 and 3.");
    }
    windowState_ = state;
}

DocumentWindow& Application::ActiveWindow() const {
    if (!activeWindow_) Fail(error::ObjectDeleted, "ActiveWindow : Invalid request.  There is currently no active window.");
    return *activeWindow_;
}

// Derived from the active window and not stored separately, so the two cannot disagree. An open
// presentation without a window is never the active one.
Presentation& Application::ActivePresentation() const {
    if (!activeWindow_) Fail(error::ObjectDeleted, "ActivePresentation : Invalid request.  There is no active presentation.");
    return activeWindow_->GetPresentation();
}

void Application::SetActiveWindow(DocumentWindow* window) { activeWindow_ = automation::Ref<DocumentWindow>(window); }

// Takes the presentation off the list and, if it owned the active window, picks a successor. If
// another presentation's window is active, that one stays.
void Application::PresentationClosed(Presentation& presentation) {
    // The list may hold the last reference, and the presentation is still compared after its
    // removal.
    automation::Ref<Presentation> keep(&presentation);
    presentations_->Remove(presentation);
    if (activeWindow_ && &activeWindow_->GetPresentation() == &presentation) {
        activeWindow_.Reset();
        // The window shown last before becomes the active one, as when a window is closed.
        for (auto it = presentations_->All().rbegin(); it != presentations_->All().rend(); ++it) {
            // Walks the list from its end and skips presentations without windows: with A, B and C
            // listed, closing C while B has none activates A's first window. If none has a window,
            // activeWindow_ stays empty and ActiveWindow fails. The closed presentation was
            // removed above, so it cannot be chosen.
            if ((*it)->Windows().Count() > 0) {
                activeWindow_ = automation::Ref<DocumentWindow>(&(*it)->Windows().Item(1));
                break;
            }
        }
    }
}

}  // namespace powerpoint
