// The library's one module counter.
#include "component/ComponentModule.h"

namespace component {

automation::ModuleCounter& PelorinPModule() {
    static automation::ModuleCounter module;
    return module;
}

}  // namespace component
