// Module "modMain", the help file and the about box. The add-in finds its own file through the
// program's add-in list: the help files lie in the directory above it.
#include "addin/InterfaceCommands.h"
#include "addin/PelorinProject.h"
#include "powerpoint/AddIns.h"

namespace addin {
namespace {

using automation::Variant;

std::string OwnAddInFile(AddInState& state) { return state.host.GetAddIns().Item(Variant("Pelorin")).FullName(); }

}  // namespace

void AddHelpMacros(MacroTable& table) {
    AddMacro(table, "modMain.PPWinShowHelp", [](AddInState& state, std::vector<Variant>&) {
        ShowHelp(OwnAddInFile(state));
        return Variant();
    });
    AddMacro(table, "modMain.PPWinShowAboutBox", [](AddInState& state, std::vector<Variant>&) {
        ShowAboutBox(OwnAddInFile(state));
        return Variant();
    });
}

}  // namespace addin
