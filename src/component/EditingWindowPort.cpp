// The registered editing window.
#include "component/EditingWindowPort.h"

#include "automation/Error.h"

namespace component {

namespace {
// The static sits inside a function so it exists by the first call, whatever order other files'
// statics are initialised in; the returned reference lets registration overwrite it.
EditingWindowPort*& Registered() {
    static EditingWindowPort* window = nullptr;
    return window;
}
}  // namespace

void RegisterEditingWindow(EditingWindowPort* window) { Registered() = window; }

EditingWindowPort& EditingWindow() {
    if (!Registered()) throw automation::Error(automation::error::ObjectVariableNotSet);
    return *Registered();
}

}  // namespace component
