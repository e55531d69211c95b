// Module "modMain", the presentation statistics shown to the translator: the analysis of the
// active presentation against the memory open in the translation-memory application, written
// beside the presentation ("<name>_Analysis.txt") and shown.
#include "addin/MatchAnalysis.h"
#include "addin/OpenMemory.h"
#include "addin/PelorinProject.h"
#include "addin/PresentationSegments.h"
#include "addin/WorkTexts.h"
#include "automation/Activation.h"
#include "corvane/CorvaneTypeLib.h"
#include "powerpoint/Presentation.h"

namespace addin {
namespace {

using automation::Variant;
namespace tm = corvane::typelib;

int32_t BestScore(tm::CorvaneMemory& memory, const PresentationSegment& segment) {
    if (!memory) return -1;
    memory.SearchSegment(segment.sourceRtf);
    if (memory.MatchCount() == 0) return -1;
    return memory.SearchResult().Score();
}

Variant Analyse(AddInState& state, std::vector<Variant>&) {
    powerpoint::Presentation& presentation = state.host.ActivePresentation();
    tm::CorvaneMemory memory = OpenMemory();  // none: every segment is new
    const MatchAnalysis analysis = AnalysePresentation(CollectSegments(presentation, state.segmenter),
                                                       [&](const PresentationSegment& s) { return BestScore(memory, s); });
    const std::string report = AnalysisReport(presentation.FullName(), memory ? memory.FileName() : std::string(), analysis);
    std::string message = memory ? std::string() : WorkMessage(WorkText::NoMemory) + "\r";
    if (!presentation.Path().empty()) {
        const std::string file = BesidePresentation(presentation.FullName(), "_Analysis.txt");
        WriteWholeFile(file, report);
        message += WorkMessage(WorkText::AnalysisWritten, file) + "\r";
    }
    Inform(message + "\r" + report);
    return Variant();
}

}  // namespace

void AddAnalyseMacros(MacroTable& table) { AddMacro(table, "modMain.PPWinAnalyse", &Analyse); }

}  // namespace addin
