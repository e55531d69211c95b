// The application object and its macro runner.
#include "powerpoint/Application.h"

#include "automation/Error.h"
#include "automation/RunningObjectTable.h"
#include "automation/Utf8.h"
#include "powerpoint/PowerPointTypeLib.h"

namespace powerpoint {

using automation::Arguments;
using automation::Variant;

const automation::TypeInfo& Application::TypeDescription() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<Application>("Application", "{91493441-5A91-11CF-8700-00AA0060263B}", "_Application",
                                              "{91493442-5A91-11CF-8700-00AA0060263B}")
            .NotCreatable()
            .Method("Run", typelib::dispid::Run, {automation::ByVal("MacroName", "String"), automation::ByRef("safeArrayOfParams", "Variant")},
                    "Variant",
                    [](Application& app, Arguments& a) {
                        std::vector<Variant> args = a[1].IsEmpty() ? std::vector<Variant>{} : a[1].ToArray();
                        Variant result = app.Run(a.String(0), args);
                        a[1] = Variant(std::move(args));
                        return result;
                    })
            .Get("Visible", typelib::dispid::Visible, "Boolean",
                 [](Application& app, Arguments&) {
                     app.RequireRunning();
                     return Variant(app.Visible());
                 })
            .Put("Visible", typelib::dispid::Visible, automation::ByVal("Visible", "Boolean"),
                 [](Application& app, Arguments& a) {
                     app.RequireRunning();
                     app.SetVisible(a.Bool(0));
                     return Variant();
                 })
            .Get("WindowState", typelib::dispid::WindowState, "Long",
                 [](Application& app, Arguments&) {
                     app.RequireRunning();
                     return Variant(app.WindowState());
                 })
            .Put("WindowState", typelib::dispid::WindowState, automation::ByVal("WindowState", "Long"),
                 [](Application& app, Arguments& a) {
                     app.RequireRunning();
                     app.SetWindowState(a.Long(0));
                     return Variant();
                 })
            .Build();
    return type;
}

Application::Application() : Object(TypeDescription()) {}

automation::Ref<Application> Application::Start() {
    automation::Ref<Application> app(new Application());
    app->cookie_ = automation::RunningObjectTable::Instance().Register(typelib::kApplicationClass, app);
    return app;
}

void Application::Quit() {
    if (cookie_ == 0) return;
    projects_.clear();
    const uint32_t cookie = cookie_;
    cookie_ = 0;
    automation::RunningObjectTable::Instance().Revoke(cookie);
}

void Application::RequireRunning() const {
    // A client that kept a reference to an application that has ended gets what a client of a
    // vanished server process gets.
    if (cookie_ == 0) throw automation::Error(static_cast<int32_t>(0x800706BAu), "PowerPoint", "The RPC server is unavailable.");
}

void Application::LoadMacroProject(const std::string& name, std::shared_ptr<MacroProject> project) {
    projects_[automation::ToLowerAscii(name)] = std::move(project);
}

void Application::UnloadMacroProject(const std::string& name) { projects_.erase(automation::ToLowerAscii(name)); }

Variant Application::Run(const std::string& macroName, std::vector<Variant>& args) {
    RequireRunning();
    const auto bang = macroName.find('!');
    const std::string project = bang == std::string::npos ? std::string() : macroName.substr(0, bang);
    const std::string macro = bang == std::string::npos ? macroName : macroName.substr(bang + 1);
    auto it = projects_.find(automation::ToLowerAscii(project));
    if (it == projects_.end() || !it->second->Has(macro)) {
        throw automation::Error(error::MacroNotFound, "PowerPoint",
                                "Application.Run : Invalid request.  Sub or Function not defined: " + macroName);
    }
    auto keepLoaded = it->second;  // the macro may unload its own project
    return keepLoaded->Run(macro, args);
}

}  // namespace powerpoint
