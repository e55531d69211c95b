// Macro projects: the code of an add-in, run by the program's Application.Run. A project is
// either handed to the program directly (Application::LoadMacroProject) or comes from the
// shared library an add-in file names, through that library's entry point.
#pragma once
#include <string>
#include <vector>

#include "automation/Variant.h"

namespace powerpoint {

class Application;

// Runs one of its macros by "Module.Macro" (names compare without regard to case). The
// arguments are the caller's, so a macro may write back into them.
class MacroProject {
public:
    virtual ~MacroProject() = default;
    virtual bool Has(const std::string& moduleAndMacro) const = 0;
    virtual automation::Variant Run(const std::string& moduleAndMacro, std::vector<automation::Variant>& args) = 0;
};

// What the program tells a project it loads from an add-in file.
struct MacroProjectContext {
    Application* host;          // the program that runs the macros; outlives the project
    std::string addInFile;      // full path of the add-in file
    std::string projectName;    // as the add-in file names it
};

// The C entry point an add-in library exports under kMacroProjectEntry: a new project the
// caller owns, or nullptr with a description in `error` (at most errorSize bytes, terminated).
using CreateMacroProjectFn = MacroProject* (*)(const MacroProjectContext* context, char* error, unsigned errorSize);
inline constexpr const char* kMacroProjectEntry = "PowerPointCreateMacroProject";

}  // namespace powerpoint
