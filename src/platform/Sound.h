// The system's default sound.
#pragma once

namespace platform {

class Sound {
public:
    virtual ~Sound() = default;
    virtual void Beep() = 0;
};

}  // namespace platform
