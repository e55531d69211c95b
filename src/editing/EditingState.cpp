// The one instance of the editing core's process-wide state.
#include "editing/EditingState.h"

namespace editing {

EditingState& Editing() {
    static EditingState state;
    return state;
}

void ResetEditingState() { Editing() = EditingState{}; }

}  // namespace editing
