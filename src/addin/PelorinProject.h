// The add-in's macro project "Pelorin": its macros by module and name, and the state they
// share (the program that runs them, the segmentation rules, the editing run under way).
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "addin/SegmentRun.h"
#include "addin/Segmenter.h"
#include "automation/Variant.h"
#include "powerpoint/Application.h"
#include "powerpoint/MacroProject.h"

namespace addin {

struct AddInState {
    powerpoint::Application& host;
    Segmenter segmenter;
    // Set while PPWinOpen and its siblings show the window.
    std::optional<SegmentRun> run;
};

using Macro = std::function<automation::Variant(AddInState&, std::vector<automation::Variant>& args)>;
// By "module.macro" in lower case.
using MacroTable = std::map<std::string, Macro>;

void AddMacro(MacroTable& table, const std::string& moduleAndMacro, Macro macro);

// Each module of the project adds its macros.
void AddInterfaceMacros(MacroTable& table);
void AddOpenMacros(MacroTable& table);
void AddDoNotTranslateMacros(MacroTable& table);
void AddExtractTextMacros(MacroTable& table);
void AddCleanUpMacros(MacroTable& table);
void AddStatisticsMacros(MacroTable& table);
void AddAnalyseMacros(MacroTable& table);
void AddLanguageMacros(MacroTable& table);
void AddTranslationSequenceMacros(MacroTable& table);
void AddHelpMacros(MacroTable& table);

// The automation error a macro raises for a command this add-in does not carry out yet; its
// description names the macro.
[[noreturn]] void NotAvailable(const std::string& macro);
inline constexpr const char* kErrorSource = "Pelorin";
inline constexpr int32_t kNotAvailableError = static_cast<int32_t>(0x80040000u + 4001);
// A macro failed for a reason of its own (a presentation changed under a run, for one).
inline constexpr int32_t kInternalError = static_cast<int32_t>(0x80040000u + 4002);

class PelorinProject : public powerpoint::MacroProject {
public:
    PelorinProject(powerpoint::Application& host, Segmenter segmenter);
    bool Has(const std::string& moduleAndMacro) const override;
    automation::Variant Run(const std::string& moduleAndMacro, std::vector<automation::Variant>& args) override;
    AddInState& State() { return state_; }

private:
    AddInState state_;
    MacroTable macros_;
};

// The rules beside the add-in file ("Segmentation.srx"), unless the translator keeps a file of
// that name in the configuration directory ($XDG_CONFIG_HOME/pelorin), which then replaces it.
std::string SegmentationRulesPath(const std::string& addInFile);

}  // namespace addin
