// How a process reaches the presentation program as "PowerPoint.Application": the program's
// type library, its class factory (which hands out the running program, or starts one), and
// registration in the class store. libpowerpoint.so exports the four entry points of an
// in-process server; the class store entry names that library, so that a separate program
// process can take its place by registering as a local server instead.
#pragma once
#include "automation/TypeLibrary.h"

namespace powerpoint {

const automation::TypeLibrary& PowerPointTypeLibrary();
// Registers the factory with automation::LocalClasses for this process. Idempotent.
void RegisterLocalClasses();
// Writes or removes the class store entry for libpowerpoint.so (0 on success).
int32_t RegisterServer();
int32_t UnregisterServer();

}  // namespace powerpoint
