// The automation entry object: creating it starts the presentation program with the system's
// add-in, menu and toolbars; its members run the add-in's commands, switch the interface
// language, store the translation sequence, run the whole-presentation operations on one
// presentation or on the list of a job file, and undo the start-up (Quit).
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "automation/Object.h"
#include "automation/TypeInfo.h"
#include "automation/Variant.h"
#include "powerpoint/PowerPointTypeLib.h"

namespace host {

// The three whole-presentation operations.
enum class PresentationOperation { ExtractText, RemoveSourceSegments, PresentationStatistics };

class Application : public automation::Object {
public:
    static const automation::TypeInfo& TypeDescription();

    // Finds or starts the program and, unless the add-in is loaded already, loads it and builds
    // the command bars. A failure is shown to the user and leaves the object without a program:
    // later members that need it fail with error 91.
    Application();

    void BatchExtractText(const std::string& strJobFileName);
    void BatchRemoveSourceSegments(const std::string& strJobFileName);
    void BatchPresentationStatistics(const std::string& strJobFileName);
    void RemoveSourceSegments(const std::string& strFileName, bool bSupressMessages);
    void ExtractText(const std::string& strFileName, bool bSupressMessages);
    // Always answers Empty.
    automation::Variant PresentationStatistics(const std::string& strFileName, std::string strReportFile,
                                               bool bClearReportFile, bool bSupressMessages);
    // "EN", "FR", "DE" or "ES" in any case: stores the language and rebuilds the command bars in
    // it. Any other text rebuilds them in the stored language and answers false.
    bool UILanguage(const std::string& strLanguage);
    void OpenPresentation();
    void OpenGetPresentation();
    // Each argument is the position (1-7) of its section in the sequence, anything else leaves
    // the section out.
    void TranslationSequence(const std::array<int16_t, 7>& positions);
    void Quit();
    void ApplyDntSelection();
    void RemoveDntSelection();

    // Whether start-up found the program (false after a failed start-up).
    bool HasPowerPoint() const { return static_cast<bool>(objPowerPoint_); }

private:
    void StartUp();
    void RunMacro(const char* macroName);
    void RunOnPresentation(PresentationOperation operation, const std::string& fileName, const char* macroName,
                           std::string reportFile, bool clearReportFile, bool suppressMessages);
    void RunBatch(PresentationOperation operation, const std::string& jobFileName);

    powerpoint::typelib::Application objPowerPoint_;
};

}  // namespace host
