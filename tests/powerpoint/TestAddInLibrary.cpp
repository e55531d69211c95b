// A macro project for the add-in list's tests: "modTest.Echo" answers its first argument and
// writes "seen" back into it; "modTest.Fail" raises an error. With the project name "Refuse"
// the library declines to start.
#include <cstring>
#include <string>

#include "automation/Error.h"
#include "automation/Utf8.h"
#include "powerpoint/MacroProject.h"

namespace {

class TestProject : public powerpoint::MacroProject {
public:
    bool Has(const std::string& name) const override {
        return automation::EqualsNoCase(name, "modTest.Echo") || automation::EqualsNoCase(name, "modTest.Fail");
    }
    automation::Variant Run(const std::string& name, std::vector<automation::Variant>& args) override {
        if (automation::EqualsNoCase(name, "modTest.Fail")) throw automation::Error(5, "TestAddIn", "failed on purpose");
        automation::Variant first = args.empty() ? automation::Variant() : args[0];
        if (!args.empty()) args[0] = automation::Variant("seen");
        return first;
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) powerpoint::MacroProject* PowerPointCreateMacroProject(
    const powerpoint::MacroProjectContext* context, char* error, unsigned errorSize) {
    if (context->projectName == "Refuse") {
        std::strncpy(error, "this project refuses to start", errorSize - 1);
        return nullptr;
    }
    return new TestProject();
}
