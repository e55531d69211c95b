// The whole-presentation members of the automation entry object: one presentation found or
// opened, its add-in macro run and what was opened closed again, for a single file or for the
// list of a job file. Every error they raise carries the source "Pelorin".
#include <filesystem>
#include <functional>

#include "automation/Error.h"
#include "automation/Utf8.h"
#include "host/AddInMacros.h"
#include "host/Application.h"
#include "host/BatchJob.h"

namespace host {
namespace {

namespace pp = powerpoint::typelib;
using Operation = PresentationOperation;

// "A normal file": an existing file, not a directory.
bool IsNormalFile(const std::string& name) {
    std::error_code ignored;
    return !name.empty() && std::filesystem::is_regular_file(name, ignored);
}

[[noreturn]] void ThrowFileNotFound() { throw automation::Error(automation::error::FileNotFound, kErrorSource); }

// The first open presentation whose full name equals `fileName` without regard to case.
pp::Presentation FindOpenPresentation(const pp::Application& powerPoint, const std::string& fileName) {
    const pp::Presentations presentations = powerPoint.GetPresentations();
    for (int32_t i = 1; i <= presentations.Count(); ++i) {
        pp::Presentation presentation = presentations.Item(i);
        if (automation::EqualsNoCase(presentation.FullName(), fileName)) return presentation;
    }
    return pp::Presentation();
}

pp::Presentation OpenWithWindow(const pp::Application& powerPoint, const std::string& fileName) {
    return powerPoint.GetPresentations().Open(fileName, /*readOnly=*/false, /*untitled=*/false, /*withWindow=*/true);
}

// Closes a presentation the member opened: saved first after removing the sources, the other
// operations leave the file as it was.
void CloseOpened(const pp::Presentation& presentation, Operation operation) {
    if (operation == Operation::RemoveSourceSegments) {
        presentation.Save();
    } else {
        presentation.SetSaved(true);
    }
    presentation.Close();
}

// The program's active window, or none when no presentation is shown.
pp::DocumentWindow ActiveWindowIfAny(const pp::Application& powerPoint) {
    try {
        return powerPoint.ActiveWindow();
    } catch (const automation::Error&) {
        return pp::DocumentWindow();
    }
}

// Makes the window that was active before an operation the active one again. A window whose
// presentation the macro closed is gone: there is nothing to give back then.
void GiveBackActiveWindow(const pp::DocumentWindow& previous) {
    if (!previous) return;
    try {
        previous.Activate();
    } catch (const automation::Error&) {
    }
}

// The add-in's macros work on the active presentation: `work` runs with `presentation` in the
// active window, and the window the user had before comes back afterwards, also when it fails.
void WithPresentationShown(const pp::Presentation& presentation, const pp::DocumentWindow& previous,
                           const std::function<void()>& work) {
    presentation.Windows().Item(1).Activate();
    try {
        work();
    } catch (const automation::Error&) {
        GiveBackActiveWindow(previous);
        throw;
    }
    GiveBackActiveWindow(previous);
}

void RunOperationMacro(const pp::Application& powerPoint, Operation operation, const char* macroName,
                       const std::string& reportFile, bool clearReportFile, bool suppressMessages) {
    if (operation != Operation::PresentationStatistics) {
        powerPoint.Run(macroName);
        return;
    }
    std::vector<automation::Variant> args{automation::Variant(reportFile), automation::Variant(clearReportFile),
                                          automation::Variant(suppressMessages)};
    powerPoint.Run(macroName, args);
}

const char* SectionOf(Operation operation) {
    switch (operation) {
    case Operation::ExtractText: return "ExtractText";
    case Operation::RemoveSourceSegments: return "RemoveSourceSegments";
    case Operation::PresentationStatistics: break;
    }
    return "PresentationStatistics";
}

const char* SilentMacroOf(Operation operation) {
    switch (operation) {
    case Operation::ExtractText: return macro::ExtractTextSilent;
    case Operation::RemoveSourceSegments: return macro::CleanupSilent;
    case Operation::PresentationStatistics: break;
    }
    return macro::PresentationStats;
}

// A batch step: an error of the system's own source is dropped and the batch goes on with the
// next step; any other error ends the batch, passed on with the system's source.
void BatchStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const automation::Error& e) {
        if (e.source() == kErrorSource) return;
        throw e.WithSource(kErrorSource);
    }
}

}  // namespace

void Application::RunOnPresentation(Operation operation, const std::string& fileName, const char* macroName,
                                     std::string reportFile, bool clearReportFile, bool suppressMessages) {
    try {
        pp::Presentation presentation;
        // The window the user had before a named presentation is shown for the macro.
        pp::DocumentWindow previous;
        bool opened = false;
        if (fileName.empty()) {
            presentation = objPowerPoint_.ActivePresentation();
        } else {
            if (!IsNormalFile(fileName)) ThrowFileNotFound();
            previous = ActiveWindowIfAny(objPowerPoint_);
            presentation = FindOpenPresentation(objPowerPoint_, fileName);
            if (!presentation) {
                presentation = OpenWithWindow(objPowerPoint_, fileName);
                opened = true;
            }
        }
        if (!presentation) {
            throw automation::Error(automation::error::PresentationNotFound, kErrorSource, "Error Finding Presentation");
        }
        if (operation == Operation::PresentationStatistics && reportFile.empty()) {
            reportFile = DefaultReportFileName(presentation.FullName());
        }
        auto work = [&] {
            RunOperationMacro(objPowerPoint_, operation, macroName, reportFile, clearReportFile, suppressMessages);
            if (opened) CloseOpened(presentation, operation);
        };
        if (fileName.empty()) {
            work();  // the active presentation is shown already
        } else {
            WithPresentationShown(presentation, previous, work);
        }
    } catch (const automation::Error& e) {
        // Nothing is cleaned up: a presentation opened above stays open.
        throw e.WithSource(kErrorSource);
    }
}

void Application::ExtractText(const std::string& strFileName, bool bSupressMessages) {
    RunOnPresentation(Operation::ExtractText, strFileName, bSupressMessages ? macro::ExtractTextSilent : macro::ExtractText,
                      {}, false, bSupressMessages);
}

void Application::RemoveSourceSegments(const std::string& strFileName, bool bSupressMessages) {
    RunOnPresentation(Operation::RemoveSourceSegments, strFileName,
                      bSupressMessages ? macro::CleanupSilent : macro::CleanUp, {}, false, bSupressMessages);
}

automation::Variant Application::PresentationStatistics(const std::string& strFileName, std::string strReportFile,
                                                        bool bClearReportFile, bool bSupressMessages) {
    RunOnPresentation(Operation::PresentationStatistics, strFileName, macro::PresentationStats, std::move(strReportFile),
                      bClearReportFile, bSupressMessages);
    return automation::Variant();
}

void Application::RunBatch(Operation operation, const std::string& jobFileName) {
    const bool statistics = operation == Operation::PresentationStatistics;
    // A missing job file raises the system's own error, which the batch drops: nothing is read
    // from it, so nothing is processed.
    BatchStep([&] {
        if (!IsNormalFile(jobFileName)) ThrowFileNotFound();
    });
    BatchJob job;
    BatchStep([&] { job = ReadBatchJob(jobFileName, SectionOf(operation), statistics); });
    for (const std::string& file : job.files) {
        pp::Presentation presentation;
        bool opened = false;
        BatchStep([&] { presentation = FindOpenPresentation(objPowerPoint_, file); });
        if (!presentation) {
            BatchStep([&] {
                presentation = OpenWithWindow(objPowerPoint_, file);
                opened = static_cast<bool>(presentation);
            });
        }
        if (!presentation) continue;
        std::string reportFile = job.reportFile;
        if (statistics && reportFile.empty()) BatchStep([&] { reportFile = DefaultReportFileName(presentation.FullName()); });
        BatchStep([&] { presentation.Windows().Item(1).Activate(); });
        BatchStep([&] {
            RunOperationMacro(objPowerPoint_, operation, SilentMacroOf(operation), reportFile, job.clearReportFiles,
                              /*suppressMessages=*/true);
        });
        if (opened) BatchStep([&] { CloseOpened(presentation, operation); });
    }
}

void Application::BatchExtractText(const std::string& strJobFileName) { RunBatch(Operation::ExtractText, strJobFileName); }

void Application::BatchRemoveSourceSegments(const std::string& strJobFileName) {
    RunBatch(Operation::RemoveSourceSegments, strJobFileName);
}

void Application::BatchPresentationStatistics(const std::string& strJobFileName) {
    RunBatch(Operation::PresentationStatistics, strJobFileName);
}

}  // namespace host
