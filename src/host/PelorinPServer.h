// The component library PelorinP: its type library and the classes it serves. The four
// in-process server entry points are exported with C linkage.
#pragma once
#include <cstdint>

#include "automation/ComponentServer.h"
#include "automation/TypeLibrary.h"

namespace host {

// The library's module counter and identity are the component's own (component/ComponentModule.h);
// the served classes come from every subsystem, so the listing stands above them all.
const automation::TypeLibrary& PelorinPLibrary();
automation::ComponentServer& PelorinPServer();
// Registers the library's creatable classes as the running process's own, so that a program
// built with the component uses this very code, whatever the per-user class store names (its
// entries are for outside clients). Registering twice changes nothing.
void RegisterLocalClasses();

}  // namespace host

extern "C" {
int32_t DllRegisterServer();
int32_t DllUnregisterServer();
int32_t DllGetClassObject(const void* clsid, const void* iid, void** factory);
int32_t DllCanUnloadNow();
}
