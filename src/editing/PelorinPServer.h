// The component library PelorinP: its type library, its module counter and the classes it
// serves. The four in-process server entry points are exported with C linkage.
#pragma once
#include <cstdint>

#include "automation/ComponentServer.h"
#include "automation/TypeLibrary.h"

namespace editing {

inline constexpr const char* kLibraryName = "PelorinP";
inline constexpr const char* kLibraryGuid = "{4CE8ED34-74EE-11D3-B535-00C04F843938}";
inline constexpr uint32_t kLibraryLcid = 1033;

// Live objects and server locks of this library.
automation::ModuleCounter& PelorinPModule();
const automation::TypeLibrary& PelorinPLibrary();
automation::ComponentServer& PelorinPServer();

}  // namespace editing

extern "C" {
int32_t DllRegisterServer();
int32_t DllUnregisterServer();
int32_t DllGetClassObject(const void* clsid, const void* iid, void** factory);
int32_t DllCanUnloadNow();
}
