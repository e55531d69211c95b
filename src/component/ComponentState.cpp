// The one instance of the component's process-wide state.
#include "component/ComponentState.h"

namespace component {

ComponentState& State() {
    static ComponentState state;
    return state;
}

void ResetComponentState() { State() = ComponentState{}; }

}  // namespace component
