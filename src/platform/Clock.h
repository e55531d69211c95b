// The system tick count: 32-bit milliseconds since an arbitrary start, wrapping at 2^32.
#pragma once
#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds; wraps around, so callers subtract with unsigned arithmetic.
    virtual uint32_t TickCount() = 0;
    // One turn of a busy wait. Busy waits call it between two reads of TickCount so that a
    // virtual clock can move time forward; a real clock only yields the processor briefly.
    virtual void BusyWaitTick() = 0;
};

}  // namespace platform
