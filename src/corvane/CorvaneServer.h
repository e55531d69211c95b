// How a process makes Corvane's creatable class available: RegisterLocalClasses registers the
// segment-lookup control's factory with automation::LocalClasses, so CreateObject
// ("PPCorvaneLib.PPCorvane") works in any process that embeds Corvane. libcorvane.so also
// exports DllRegisterServer, DllUnregisterServer, DllGetClassObject and DllCanUnloadNow.
#pragma once
#include "automation/TypeLibrary.h"

namespace corvane {

// Idempotent.
void RegisterLocalClasses();
// Corvane's type library (the four interfaces) and the control's library.
const automation::TypeLibrary& CorvaneTypeLibrary();
const automation::TypeLibrary& LookupControlTypeLibrary();

}  // namespace corvane
