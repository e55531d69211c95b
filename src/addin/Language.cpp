// Module "modMain", choosing the interface language from the menu: stored where the component
// reads it, then the component rebuilds its menu and toolbars in it.
#include "addin/InterfaceCommands.h"
#include "addin/PelorinProject.h"

namespace addin {
namespace {

Macro Choose(int32_t language) {
    return [language](AddInState&, std::vector<automation::Variant>&) {
        SetInterfaceLanguage(language);
        return automation::Variant();
    };
}

}  // namespace

void AddLanguageMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinSetLanguageEnglish", Choose(0));
    AddMacro(table, "modMain.PPWinSetLanguageSpanish", Choose(4));
    AddMacro(table, "modMain.PPWinSetLanguageFrench", Choose(1));
    AddMacro(table, "modMain.PPWinSetLanguageGerman", Choose(2));
}

}  // namespace addin
