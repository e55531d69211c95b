// Module "modPresentationStatsMR", the statistics report (report file, clear it first, suppress messages).
#include "addin/PelorinProject.h"

namespace addin {

void AddStatisticsMacros(MacroTable& table) {
    AddMacro(table, "modPresentationStatsMR.PresentationStats", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modPresentationStatsMR.PresentationStats"); });
}

}  // namespace addin
