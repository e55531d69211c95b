// TMX dates.
#include "corvane/Dates.h"

#include <cctype>
#include <ctime>

namespace corvane {

// Writes, checks, orders and displays fixed-width UTC timestamps. RecencyOf and ShownTmxDate pick
// characters by position, so both call IsTmxDate first.
std::string NowTmxDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool IsTmxDate(const std::string& date) {
    // Only the form is checked, not the calendar: 20241399T996199Z passes.
    if (date.size() != 16 || date[8] != 'T' || date[15] != 'Z') return false;
    for (std::size_t i = 0; i < 15; ++i)
        if (i != 8 && !std::isdigit(static_cast<unsigned char>(date[i]))) return false;
    return true;
}

uint64_t RecencyOf(const std::string& date) {
    if (!IsTmxDate(date)) return 0;
    uint64_t value = 0;
    // Leaving out the T joins date and time, so 20240305T101500Z gives 20240305101500 and a later
    // date compares greater.
    for (std::size_t i = 0; i < 15; ++i)
        if (i != 8) value = value * 10 + static_cast<uint64_t>(date[i] - '0');
    return value;
}

std::string ShownTmxDate(const std::string& date) {
    if (!IsTmxDate(date)) return date;
    return date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2) + " " + date.substr(9, 2) + ":" +
           date.substr(11, 2);
}

}  // namespace corvane
