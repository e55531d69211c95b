// Calls from Qt's event handlers into the models.
#include "platform/qt/Guarded.h"

#include <cstdio>
#include <exception>

namespace platform {

bool Guarded(const char* what, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "pelorin: %s failed: %s\n", what, error.what());
    } catch (...) {
        std::fprintf(stderr, "pelorin: %s failed\n", what);
    }
    return false;
}

}  // namespace platform
