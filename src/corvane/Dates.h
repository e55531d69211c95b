// Dates as TMX writes them (YYYYMMDDThhmmssZ, UTC) and the recency order they give.
#pragma once
#include <cstdint>
#include <string>

namespace corvane {

std::string NowTmxDate();
// True for a well-formed TMX date.
bool IsTmxDate(const std::string& date);
// The date's digits as one number (YYYYMMDDhhmmss); 0 for an empty or malformed date, so
// undated units count as the oldest.
uint64_t RecencyOf(const std::string& date);
// A TMX date as a person reads it, "YYYY-MM-DD hh:mm" (UTC); other text as it is.
std::string ShownTmxDate(const std::string& date);

}  // namespace corvane
