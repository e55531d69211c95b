// The presentation bridge: attaches to the running presentation program and runs the add-in's
// macros of module "modInterface" through its Run.
#pragma once
#include "automation/Object.h"
#include "automation/TypeInfo.h"

namespace workflow {

class clsPPTCommunicate : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();

    // Attaches to "PowerPoint.Application" (never starts it); when none runs, the current error
    // value becomes PLR_Err_NoPowerPoint.
    clsPPTCommunicate();

    // Each runs its macro without arguments. Any failure (no program, no such macro, an error
    // in the macro, a result that is not a Boolean) answers False.
    bool NextSegment();
    bool SaveSegment();
    bool ExpandSegment();
    void SavePresentation();

    bool Attached() const { return static_cast<bool>(objPowerPoint_); }

protected:
    void FinalRelease() override;

private:
    bool RunBooleanMacro(const char* macro);
    automation::Ref<automation::Object> objPowerPoint_;
};

// Full macro names as the add-in's project publishes them: "Pelorin!<module>.<macro>".
std::string AddInMacro(const char* module, const char* macro);

}  // namespace workflow

namespace workflow {
// The process's presentation bridge, created and released by the editing interface object.
automation::Ref<clsPPTCommunicate>& PresentationBridge();
// Error 91 when no bridge is held.
clsPPTCommunicate& RequirePresentationBridge();
}  // namespace workflow
