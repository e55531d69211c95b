// The host tests' add-in library: a macro project "Pelorin" with the macros the system runs,
// each recorded in the shared script and answered by the test's behaviour for it (True when
// the test gave none).
#include <string>

#include "AddInScript.h"
#include "automation/Utf8.h"
#include "powerpoint/Application.h"
#include "powerpoint/MacroProject.h"

namespace {

// Built as a library whose exported function hands the host a new macro project. The host asks the
// project whether a macro exists, which this table answers, and runs it by name; every run is
// logged in the script object the tests also use, so tests set behaviour and read results there. A
// macro missing from this table is reported as absent even if a test scripted a handler for it.
constexpr const char* kMacros[] = {
    "modInterface.interNextSegment",  "modInterface.interSaveSegment",   "modInterface.interExpandSegment",
    "modInterface.interSaveActivePresentation", "modMain.PPWinOpen", "modMain.PPWinOpenGet", "modMain.PPWinOpenLastEdit",
    "modMain.PPWinShowTSBox", "modMain.PPWinAnalyse", "modMain.PPWinShowHelp", "modMain.PPWinShowAboutBox",
    "modMain.PPWinSetLanguageEnglish", "modMain.PPWinSetLanguageSpanish", "modMain.PPWinSetLanguageFrench",
    "modMain.PPWinSetLanguageGerman", "modMain.PPWinExtractText", "modMain.PPWinCleanUp",
    "modMain.PPWinExtractTextSilent", "modMain.PPWinCleanupSilent", "modMain.ApplyDntSelection",
    "modMain.RemoveDntSelection", "modPresentationStatsMR.PresentationStats"};

class ScriptedProject : public powerpoint::MacroProject {
public:
    // The comparison ignores case, so "MODMAIN.PPWINOPEN" is found as well.
    bool Has(const std::string& name) const override {
        for (const char* macro : kMacros) {
            if (automation::EqualsNoCase(name, macro)) return true;
        }
        return false;
    }
    automation::Variant Run(const std::string& name, std::vector<automation::Variant>& args) override {
        hosttest::AddInScript& script = hosttest::Script();
        // Logged before the handler runs, so a call whose handler throws is still on record, with
        // the arguments as they were passed in.
        script.calls.push_back({name, args});
        if (auto found = script.macros.find(name); found != script.macros.end()) {
            automation::Variant result = found->second(args);
            // A handler may change its arguments through the reference, so the record is brought
            // up to date afterwards. This relies on the entry still being the last one: a handler
            // must not run another macro or clear the log.
            script.calls.back().args = args;
            return result;
        }
        return automation::Variant(true);
    }
};

}  // namespace

extern "C" __attribute__((visibility("default"))) powerpoint::MacroProject* PowerPointCreateMacroProject(
    const powerpoint::MacroProjectContext* context, char*, unsigned) {
    // Captured at load time, because the host's window state may have changed by the time a test
    // looks at it.
    hosttest::Script().windowStateAtLoad = context->host->WindowState();
    ++hosttest::Script().loads;
    // The pointer is not kept here, so the caller has to release the project.
    return new ScriptedProject();
}
