// The library's module counter: live objects of Corvane's classes and server locks, which
// decide whether libcorvane.so may be unloaded.
#pragma once
#include "automation/TypeInfo.h"

namespace corvane {

automation::ModuleCounter& Module();

}  // namespace corvane
