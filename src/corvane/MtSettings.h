// The machine translation settings, in the platform's settings store under application
// "Corvane", section [MachineTranslation]: Provider ("apertium", the default; "server"; "none"),
// ApertiumModes (the folder of Apertium's installed pairs), ServerUrl, ServerKey (sent to the
// server where it needs one; never logged or shown) and TimeoutMilliseconds.
#pragma once
#include <memory>
#include <string>

#include "corvane/MachineTranslation.h"

namespace corvane {

inline constexpr const char* kMtSection = "MachineTranslation";

struct MtSettings {
    std::string provider = "apertium";
    std::string apertiumModes;  // empty: Apertium's own folder
    std::string serverUrl;
    std::string serverKey;
    int timeoutMilliseconds = 10000;

    static MtSettings Load();
};

// The provider the settings name; nullptr for "none". An unknown name is Apertium's.
std::unique_ptr<MtProvider> MakeMtProvider(const MtSettings& settings);

}  // namespace corvane
