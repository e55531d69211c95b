// What the presentation program publishes to its automation clients: its class name, the
// dispatch ids of the members they call and typed wrappers that call through Object::Invoke.
// Clients include only this header, never the program's implementation.
#pragma once
#include <string>
#include <vector>

#include "automation/Object.h"
#include "automation/Variant.h"

namespace powerpoint::typelib {

inline constexpr const char* kApplicationClass = "PowerPoint.Application";

namespace dispid {
inline constexpr automation::DispId Run = 0x7D3;
inline constexpr automation::DispId Visible = 0x7D4;
inline constexpr automation::DispId WindowState = 0x7D5;
}  // namespace dispid

class Application {
public:
    explicit Application(automation::Ref<automation::Object> object) : object_(std::move(object)) {}
    const automation::Ref<automation::Object>& object() const { return object_; }

    // Runs a macro by its full name, "Project!Module.Macro", with the given arguments; by-reference
    // macro parameters write back into `args`.
    automation::Variant Run(const std::string& macroName, std::vector<automation::Variant>& args) {
        std::vector<automation::Variant> call{automation::Variant(macroName), automation::Variant(args)};
        automation::Variant result = automation::Require(object_).Invoke(dispid::Run, automation::MemberKind::Method, call);
        args = call[1].ToArray();
        return result;
    }
    automation::Variant Run(const std::string& macroName) {
        std::vector<automation::Variant> none;
        return Run(macroName, none);
    }
    bool Visible() const {
        return automation::Require(object_).Invoke(dispid::Visible, automation::MemberKind::PropertyGet).ToBool();
    }
    void SetVisible(bool visible) {
        std::vector<automation::Variant> args{automation::Variant(visible)};
        automation::Require(object_).Invoke(dispid::Visible, automation::MemberKind::PropertyPut, args);
    }

private:
    automation::Ref<automation::Object> object_;
};

}  // namespace powerpoint::typelib
