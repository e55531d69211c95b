// The presentation program's application object: it publishes itself in the running-object
// table as "PowerPoint.Application" and runs the macros of the macro projects loaded into it.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/TypeInfo.h"

namespace powerpoint {

// A macro project (an add-in's code): runs one of its macros by "Module.Macro". The arguments
// are the caller's, so a macro may write back into them. Unknown macros answer false from Has.
class MacroProject {
public:
    virtual ~MacroProject() = default;
    virtual bool Has(const std::string& moduleAndMacro) const = 0;
    virtual automation::Variant Run(const std::string& moduleAndMacro, std::vector<automation::Variant>& args) = 0;
};

// Error numbers the program raises.
namespace error {
inline constexpr int32_t MacroNotFound = static_cast<int32_t>(0x80048240u);
}

class Application : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();

    // Starts the program: a new application object, published in the running-object table.
    static automation::Ref<Application> Start();
    // Ends it: revokes the publication; clients holding references get errors from now on.
    void Quit();
    bool Running() const { return cookie_ != 0; }

    // Loads a macro project under its name ("Pelorin"); a later load under the same name replaces it.
    void LoadMacroProject(const std::string& name, std::shared_ptr<MacroProject> project);
    void UnloadMacroProject(const std::string& name);

    automation::Variant Run(const std::string& macroName, std::vector<automation::Variant>& args);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    int32_t WindowState() const { return windowState_; }
    void SetWindowState(int32_t state) { windowState_ = state; }

private:
    Application();
    void RequireRunning() const;
    uint32_t cookie_ = 0;
    bool visible_ = false;
    int32_t windowState_ = 1;  // normal
    std::map<std::string, std::shared_ptr<MacroProject>, std::less<>> projects_;
};

}  // namespace powerpoint
