// Screen metrics and the user's number format.
#pragma once
#include <string>

namespace platform {

class Screen {
public:
    virtual ~Screen() = default;
    virtual int TwipsPerPixelX() const = 0;  // 1440 twips are one inch
    virtual int TwipsPerPixelY() const = 0;
    virtual std::string DecimalSeparator() const = 0;
};

}  // namespace platform
