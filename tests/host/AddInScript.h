// What the host tests' add-in does when its macros run: every call is recorded, and a test may
// give a macro its own behaviour. The add-in library and the tests share this one script.
#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "automation/Variant.h"

namespace hosttest {

struct MacroCall {
    std::string name;  // "Module.Macro"
    std::vector<automation::Variant> args;
};

struct AddInScript {
    std::vector<MacroCall> calls;
    // By "Module.Macro", exactly as the add-in's macro tables spell them.
    std::map<std::string, std::function<automation::Variant(std::vector<automation::Variant>&)>> macros;
    // The program's window state when the add-in's project was loaded; -1 before.
    int32_t windowStateAtLoad = -1;
    int loads = 0;

    void Reset() { *this = AddInScript(); }
    std::vector<std::string> CallNames() const;
};

AddInScript& Script();

}  // namespace hosttest
