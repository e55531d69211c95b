// The macro project and the library's entry point.
#include "addin/PelorinProject.h"

#include <cstring>
#include <filesystem>

#include "automation/Error.h"
#include "automation/Utf8.h"
#include "platform/FileSystem.h"

namespace addin {

// Builds the table of macros and runs them by name. Names are lowered here and again in Has and
// Run, so lookup ignores ASCII case, and adding a name twice keeps the later macro. The entry
// function checks the context, loads the segmentation rules and only then constructs the project,
// whose constructor fills the table. Macros share one state object, which carries an open editing
// run from one call to the next.
void AddMacro(MacroTable& table, const std::string& moduleAndMacro, Macro macro) {
    table[automation::ToLowerAscii(moduleAndMacro)] = std::move(macro);
}

void NotAvailable(const std::string& macro) {
    throw automation::Error(kNotAvailableError, kErrorSource,
                            "Pelorin!" + macro + ": this command is not available in this version of the add-in.");
}

PelorinProject::PelorinProject(powerpoint::Application& host, Segmenter segmenter)
    : state_{host, std::move(segmenter), std::nullopt} {
    AddInterfaceMacros(macros_);
    AddOpenMacros(macros_);
    AddDoNotTranslateMacros(macros_);
    AddExtractTextMacros(macros_);
    AddCleanUpMacros(macros_);
    AddStatisticsMacros(macros_);
    AddAnalyseMacros(macros_);
    AddLanguageMacros(macros_);
    AddTranslationSequenceMacros(macros_);
    AddHelpMacros(macros_);
}

bool PelorinProject::Has(const std::string& moduleAndMacro) const {
    return macros_.contains(automation::ToLowerAscii(moduleAndMacro));
}

automation::Variant PelorinProject::Run(const std::string& moduleAndMacro, std::vector<automation::Variant>& args) {
    const auto macro = macros_.find(automation::ToLowerAscii(moduleAndMacro));
    if (macro == macros_.end()) {
        throw automation::Error(automation::error::InvalidProcedureCall, kErrorSource,
                                "Pelorin!" + moduleAndMacro + ": there is no such macro.");
    }
    // Whoever runs a macro receives automation errors only, as from any macro of the program.
    try {
        return macro->second(state_, args);
    } catch (const automation::Error&) {
        // Automation errors pass through unchanged, so the caller sees the number and text the
        // macro raised; other standard exceptions are wrapped below under kInternalError with the
        // macro's name.
        throw;
    } catch (const std::exception& e) {
        throw automation::Error(kInternalError, kErrorSource, "Pelorin!" + moduleAndMacro + ": " + e.what());
    }
}

std::string SegmentationRulesPath(const std::string& addInFile) {
    constexpr const char* kRulesFile = "Segmentation.srx";
    const std::filesystem::path own = platform::ConfigHome() + "/pelorin/" + kRulesFile;
    std::error_code ec;
    // A rules file in the user's configuration directory takes precedence over the one beside the
    // add-in. With the error code overload, a path that cannot be examined counts as absent
    // instead of throwing.
    if (std::filesystem::is_regular_file(own, ec)) return own.string();
    return (std::filesystem::path(addInFile).parent_path() / kRulesFile).string();
}

}  // namespace addin

// The program calls this when the add-in is loaded. Exceptions never cross it.
extern "C" __attribute__((visibility("default"))) powerpoint::MacroProject* PowerPointCreateMacroProject(
    const powerpoint::MacroProjectContext* context, char* error, unsigned errorSize) {
    auto fail = [&](const std::string& why) -> powerpoint::MacroProject* {
        if (errorSize > 0) {
            // strncpy writes no terminator when the text fills the space, so the last byte is set
            // by hand: a buffer of 8 holds 7 characters of the message. With size 0 the buffer is
            // not touched.
            std::strncpy(error, why.c_str(), errorSize - 1);
            error[errorSize - 1] = '\0';
        }
        return nullptr;
    };
    try {
        // This test must come first, since the lines after it read through both pointers.
        if (!context || !context->host) return fail("no program to run in");
        if (!automation::EqualsNoCase(context->projectName, "Pelorin")) {
            return fail("this library holds the project \"Pelorin\", not \"" + context->projectName + "\"");
        }
        // A failure to load the rules is caught below and becomes the error text with a null
        // result, before any project exists.
        auto segmenter = addin::Segmenter::FromFile(addin::SegmentationRulesPath(context->addInFile));
        // The project is handed over as a raw pointer and nothing here keeps a reference to it.
        return new addin::PelorinProject(*context->host, std::move(segmenter));
    } catch (const std::exception& e) {
        return fail(e.what());
    }
}
