// Any text as an ignore list (a deck's tag, a user's file): it is read or refused with
// std::invalid_argument, and every id read is well-formed and reads back as itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "addin/IgnoreList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> ids;
    try {
        ids = addin::ParseIgnoreList(input);
    } catch (const std::invalid_argument&) {
        return 0;
    }
    std::string joined;
    for (const std::string& id : ids) {
        if (id.empty() || id.size() > 200) std::abort();
        joined += id + " ";
    }
    if (addin::ParseIgnoreList(joined) != ids) std::abort();
    return 0;
}
