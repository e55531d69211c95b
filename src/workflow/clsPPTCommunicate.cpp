// The presentation bridge.
#include "workflow/clsPPTCommunicate.h"

#include "automation/Activation.h"
#include "automation/Error.h"
#include "component/ComponentModule.h"
#include "component/ComponentState.h"
#include "powerpoint/PowerPointTypeLib.h"

namespace workflow {

using automation::Arguments;
using automation::Variant;

namespace {
// Forwards four commands to macros in the running presentation program. The constructor looks up
// the application and keeps the reference; each command hands its macro name to RunBooleanMacro,
// which builds the full name, calls Run and turns errors into False. TypeDescription offers the
// same commands to automation callers. One process-wide reference holds the bridge used by the
// segment commands.
constexpr automation::DispId kFirstDispId = 0x60030000;
constexpr const char* kInterfaceModule = "modInterface";
}  // namespace

// AddInMacro("modInterface", "interNextSegment") gives "Pelorin!modInterface.interNextSegment".
std::string AddInMacro(const char* module, const char* macro) { return std::string("Pelorin!") + module + "." + macro; }

// Built once, on first use. Callers may bind by number, so keep each offset with its method.
const automation::TypeInfo& clsPPTCommunicate::TypeDescription() {
    static const automation::TypeInfo type =
        automation::ClassBuilder<clsPPTCommunicate>("clsPPTCommunicate", "{4CE8ED3B-74EE-11D3-B535-00C04F843938}",
                                                    "_clsPPTCommunicate", "{7557B45C-0F05-11D4-85A7-00C04F843938}",
                                                    &component::PelorinPModule())
            .Method("NextSegment", kFirstDispId + 0, {}, "Boolean",
                    [](clsPPTCommunicate& c, Arguments&) { return Variant(c.NextSegment()); })
            .Method("SaveSegment", kFirstDispId + 1, {}, "Boolean",
                    [](clsPPTCommunicate& c, Arguments&) { return Variant(c.SaveSegment()); })
            .Method("ExpandSegment", kFirstDispId + 2, {}, "Boolean",
                    [](clsPPTCommunicate& c, Arguments&) { return Variant(c.ExpandSegment()); })
            .Method("SavePresentation", kFirstDispId + 3, {}, "",
                    [](clsPPTCommunicate& c, Arguments&) {
                        c.SavePresentation();
                        return Variant();
                    })
            .Build();
    return type;
}

clsPPTCommunicate::clsPPTCommunicate() : Object(TypeDescription()) {
    try {
        // Throws when no program runs; the catch lets construction finish with an empty reference.
        objPowerPoint_ = automation::GetObject(powerpoint::typelib::kApplicationClass);
    } catch (const automation::Error&) {
        component::State().currentError = component::PLR_Err_NoPowerPoint;
    }
}

void clsPPTCommunicate::FinalRelease() { objPowerPoint_.Reset(); }

bool clsPPTCommunicate::RunBooleanMacro(const char* macro) {
    try {
        // Stands inside the try so that an empty reference also ends in False.
        powerpoint::typelib::Application app(objPowerPoint_);
        const Variant result = app.Run(AddInMacro(kInterfaceModule, macro));
        // The type is checked first, so a number or an Empty result counts as False instead of
        // being converted.
        return result.Type() == automation::VarType::Boolean && result.ToBool();
    } catch (const automation::Error&) {
        return false;
    }
}

bool clsPPTCommunicate::NextSegment() { return RunBooleanMacro("interNextSegment"); }
bool clsPPTCommunicate::SaveSegment() { return RunBooleanMacro("interSaveSegment"); }
bool clsPPTCommunicate::ExpandSegment() { return RunBooleanMacro("interExpandSegment"); }
// Drops the result, so callers cannot tell a failed save.
void clsPPTCommunicate::SavePresentation() { RunBooleanMacro("interSaveActivePresentation"); }

}  // namespace workflow

namespace workflow {

// Returns the holder itself, so its owner can fill and empty it.
automation::Ref<clsPPTCommunicate>& PresentationBridge() {
    static automation::Ref<clsPPTCommunicate> bridge;
    return bridge;
}

clsPPTCommunicate& RequirePresentationBridge() { return automation::Require(PresentationBridge()); }

}  // namespace workflow
