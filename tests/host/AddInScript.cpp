// The shared script of the host tests' add-in.
#include "AddInScript.h"

namespace hosttest {

AddInScript& Script() {
    static AddInScript script;
    return script;
}

std::vector<std::string> AddInScript::CallNames() const {
    std::vector<std::string> names;
    for (const MacroCall& call : calls) names.push_back(call.name);
    return names;
}

}  // namespace hosttest
