// The process-wide platform pointer.
#include "platform/Platform.h"

#include "platform/headless/HeadlessPlatform.h"

namespace platform {
namespace {
// Holds the one platform in a function-local static, built on first use, which Current fills with
// a headless platform when empty and Install swaps.
std::unique_ptr<Platform>& Installed() {
    static std::unique_ptr<Platform> installed;
    return installed;
}
}  // namespace

Platform& Current() {
    auto& installed = Installed();
    if (!installed) installed = std::make_unique<HeadlessPlatform>();
    return *installed;
}

// Installing null empties the slot, so the next Current() creates a headless platform. References
// from Current() last only as long as the returned previous platform.
std::unique_ptr<Platform> Install(std::unique_ptr<Platform> platform) {
    auto previous = std::move(Installed());
    Installed() = std::move(platform);
    return previous;
}

}  // namespace platform
