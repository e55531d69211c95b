// The memory open in the translation-memory application, as the add-in's commands reach it.
#pragma once
#include "corvane/CorvaneTypeLib.h"

namespace addin {

// The memory open in the running translation-memory application; an empty one when the
// application is not running or has no memory open.
corvane::typelib::CorvaneMemory OpenMemory();

}  // namespace addin
