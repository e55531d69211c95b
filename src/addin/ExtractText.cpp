// Module "modMain", extracting a presentation's text (with and without messages).
#include "addin/PelorinProject.h"

namespace addin {

void AddExtractTextMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinExtractText", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinExtractText"); });
    AddMacro(table, "modMain.PPWinExtractTextSilent", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinExtractTextSilent"); });
}

}  // namespace addin
