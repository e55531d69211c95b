// The component library's identity and its module counter: every class of every subsystem counts
// its live objects here, so the library knows when it may be unloaded.
#pragma once
#include <cstdint>

#include "automation/ComponentServer.h"

namespace component {

inline constexpr const char* kLibraryName = "PelorinP";
inline constexpr const char* kLibraryGuid = "{4CE8ED34-74EE-11D3-B535-00C04F843938}";
inline constexpr uint32_t kLibraryLcid = 1033;

// Live objects and server locks of this library.
automation::ModuleCounter& PelorinPModule();

}  // namespace component
