// Opening a help file for the user.
#pragma once
#include <string>

namespace platform {

class Help {
public:
    virtual ~Help() = default;
    virtual void Open(const std::string& helpFile) = 0;
};

}  // namespace platform
