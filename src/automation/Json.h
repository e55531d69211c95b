// Minimal JSON text helpers for the tools' machine-readable output.
#pragma once
#include <string>
#include <string_view>

namespace automation {

// A JSON string literal, quotes included; control characters and non-UTF-8 bytes escaped.
std::string JsonQuote(std::string_view text);

}  // namespace automation
