// Pause and RemoveText.
#include "tm/modTmUtils.h"

#include <cstdint>

#include "automation/Utf8.h"
#include "platform/Platform.h"

namespace tmbridge {

void Pause(float seconds) {
    if (!(seconds > 0)) return;
    platform::Clock& clock = platform::Current().clock();
    const double waitMs = static_cast<double>(seconds) * 1000.0;
    const uint32_t start = clock.TickCount();
    while (static_cast<double>(static_cast<uint32_t>(clock.TickCount() - start)) < waitMs) clock.BusyWaitTick();
}

namespace {

bool Equal(std::string_view a, std::string_view b, bool caseSensitive) {
    return caseSensitive ? a == b : automation::EqualsNoCase(a, b);
}

// Whether a proper prefix of the pattern is also its suffix. Without such an overlap, removing
// occurrences in any order ends in the same text, so one pass that removes each occurrence
// the moment it completes gives exactly what "remove the first occurrence, start again" gives.
bool OverlapsItself(std::string_view pattern, bool caseSensitive) {
    for (std::size_t len = 1; len < pattern.size(); ++len) {
        if (Equal(pattern.substr(0, len), pattern.substr(pattern.size() - len), caseSensitive)) return true;
    }
    return false;
}

std::size_t Find(std::string_view text, std::string_view pattern, bool caseSensitive) {
    if (caseSensitive) return text.find(pattern);
    for (std::size_t i = 0; i + pattern.size() <= text.size(); ++i) {
        if (Equal(text.substr(i, pattern.size()), pattern, caseSensitive)) return i;
    }
    return std::string_view::npos;
}

}  // namespace

std::string RemoveText(std::string_view text, std::string_view pattern, bool caseSensitive) {
    if (pattern.empty()) return std::string(text);
    if (!OverlapsItself(pattern, caseSensitive)) {
        std::string out;
        out.reserve(text.size());
        for (char c : text) {
            out += c;
            if (out.size() >= pattern.size() &&
                Equal(std::string_view(out).substr(out.size() - pattern.size()), pattern, caseSensitive)) {
                out.resize(out.size() - pattern.size());
            }
        }
        return out;
    }
    std::string current(text);
    for (std::size_t at = Find(current, pattern, caseSensitive); at != std::string_view::npos;
         at = Find(current, pattern, caseSensitive)) {
        current.erase(at, pattern.size());
    }
    return current;
}

std::string SpliceRtfHeader(std::string rtf, std::string_view header) {
    static constexpr std::string_view kRtfStart = "{\\rtf1\\ansi";
    const std::size_t found = rtf.find(kRtfStart);
    if (found == std::string::npos) return rtf;
    std::size_t at = found + kRtfStart.size();
    auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (at < rtf.size() && isLetter(rtf[at])) {
        while (at < rtf.size() && isLetter(rtf[at])) ++at;
        if (at < rtf.size() && rtf[at] == '-') ++at;
        while (at < rtf.size() && isDigit(rtf[at])) ++at;
    }
    // The blank that ends a control word belongs to it; left behind the header it would be text.
    if (at < rtf.size() && rtf[at] == ' ') ++at;
    rtf.insert(at, header);
    return rtf;
}

}  // namespace tmbridge
