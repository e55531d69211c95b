// Module "modMain", choosing the interface language from the menu.
#include "addin/PelorinProject.h"

namespace addin {

void AddLanguageMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinSetLanguageEnglish", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinSetLanguageEnglish"); });
    AddMacro(table, "modMain.PPWinSetLanguageSpanish", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinSetLanguageSpanish"); });
    AddMacro(table, "modMain.PPWinSetLanguageFrench", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinSetLanguageFrench"); });
    AddMacro(table, "modMain.PPWinSetLanguageGerman", [](AddInState&, std::vector<automation::Variant>&) -> automation::Variant { NotAvailable("modMain.PPWinSetLanguageGerman"); });
}

}  // namespace addin
