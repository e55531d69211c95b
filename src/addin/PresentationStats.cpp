// Module "modPresentationStatsMR", the statistics report: arguments report file, clear it first,
// suppress messages. Each call adds the active presentation's section to the report.
#include "addin/PelorinProject.h"
#include "addin/PresentationSegments.h"
#include "addin/PresentationStatsReport.h"
#include "addin/WorkTexts.h"
#include "powerpoint/Presentation.h"

namespace addin {
namespace {

using automation::Variant;

Variant Statistics(AddInState& state, std::vector<Variant>& args) {
    if (args.size() != 3) throw automation::Error(automation::error::WrongNumberOfArguments, kErrorSource);
    powerpoint::Presentation& presentation = state.host.ActivePresentation();
    std::string report = args[0].ToString();
    if (report.empty()) report = BesidePresentation(presentation.FullName(), "_Report.txt");
    const PresentationStatistics statistics = CountPresentation(CollectSegments(presentation, state.segmenter));
    AppendToFile(report, StatisticsReport(presentation.FullName(), statistics), args[1].ToBool());
    if (!args[2].ToBool()) Inform(WorkMessage(WorkText::StatisticsWritten, report));
    return Variant();
}

}  // namespace

void AddStatisticsMacros(MacroTable& table) {
    AddMacro(table, "modPresentationStatsMR.PresentationStats", &Statistics);
}

}  // namespace addin
