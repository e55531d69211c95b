// Reading and writing settings through the platform's store.
#include "component/modSettings.h"

#include <cmath>
#include <limits>
#include <stdexcept>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/Variant.h"
#include "platform/Platform.h"

namespace component {

std::string ReadSetting(const std::string& application, const std::string& section, const std::string& key,
                        const std::string& fallback) {
    // The fallback replaces only an absent value; an empty string that Read returns is passed on
    // as it is.
    return platform::Current().settings().Read(application, section, key).value_or(fallback);
}

void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
                  const std::string& value) {
    try {
        platform::Current().settings().Write(application, section, key, value);
    } catch (const std::runtime_error& e) {
        // Only std::runtime_error is turned into error 75, with its text kept after the prefix;
        // other exceptions pass through unchanged.
        throw automation::Error(75, {}, std::string("Path/File access error: ") + e.what());
    }
}

void WriteSetting(const std::string& application, const std::string& section, const std::string& key, int64_t value) {
    WriteSetting(application, section, key, automation::NumberText(value));
}

int32_t ReadWholeNumberSetting(const std::string& application, const std::string& section, const std::string& key,
                               const std::string& fallback) {
    // For example "12.5 mm" gives 12.5 and then 12, while "13.5" gives 14, because halves go to
    // the even neighbour.
    const double number = automation::RoundHalfEven(automation::LeadingNumber(ReadSetting(application, section, key, fallback)));
    // A stored number too large for 32 bits cannot name anything the system stores; it reads as 0.
    if (!std::isfinite(number) || number < std::numeric_limits<int32_t>::min() ||
        number > std::numeric_limits<int32_t>::max()) {
        return 0;
    }
    // The range test runs on the rounded double because casting an out-of-range double to int32_t
    // is undefined. So 2147483647.4 is still accepted, while 2147483647.5 rounds to 2147483648 and
    // reads as 0.
    return static_cast<int32_t>(number);
}

bool ReadBooleanSetting(const std::string& application, const std::string& section, const std::string& key,
                        const std::string& fallback) {
    try {
        // The fallback goes through the same conversion as a stored value, so it must itself be
        // text that ToBool accepts; otherwise a missing setting reads false.
        return automation::Variant(ReadSetting(application, section, key, fallback)).ToBool();
    } catch (const automation::Error&) {
        return false;
    }
}

}  // namespace component
