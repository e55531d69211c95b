// The component's process-wide items, in one place below every subsystem: the current error
// value, the message table with the help file, the trace log and the colour scheme handed over by
// the add-in. Everything runs on the host's user-interface thread, so nothing here is locked.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "component/MessageTexts.h"
#include "component/PelorinTypes.h"
#include "platform/FileSystem.h"

namespace component {

inline constexpr int kColourTableSize = 16;

struct ComponentState {
    PelorinError currentError = PLR_Err_OK;
    std::array<std::string, kMessageCount> messageTable;  // empty until the first LoadLanguage
    std::string helpFile;                                 // empty until the first LoadLanguage
    platform::UniqueFile traceLog;                        // open between OpenTrace and CloseTrace
    std::array<uint32_t, kColourTableSize> colourTable{};  // RGB, entry n as handed over with ColourID n
    uint8_t colourCount = 0;
};

ComponentState& State();
// Back to the state at process start (test fixtures).
void ResetComponentState();

}  // namespace component
