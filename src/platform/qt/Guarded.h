// Calls from Qt's event handlers into the models: a failure is reported on standard error and
// the event loop goes on, as a message handler that raised would on the desktop. Exceptions
// never travel back into Qt's dispatcher.
#pragma once
#include <functional>

namespace platform {

// False when `call` raised.
bool Guarded(const char* what, const std::function<void()>& call);

}  // namespace platform
