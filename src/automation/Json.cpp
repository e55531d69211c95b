// JSON string quoting.
#include "automation/Json.h"

#include <cstdio>

#include "platform/TextEncoding.h"

namespace automation {

// Builds a quoted JSON literal by decoding one code point at a time and writing it back escaped or
// as UTF-8.
std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size();) {
        // The decoder moves i past the bytes it read, which is why the loop has no step of its
        // own.
        const char32_t cp = platform::DecodeUtf8At(text, i);
        switch (cp) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (cp < 0x20 || cp == 0x2028 || cp == 0x2029) {
                char buffer[12];  // backslash, u, four hex digits; room for any value besides
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(cp));
                out += buffer;
            } else {
                platform::AppendUtf8(out, cp);
            }
        }
    }
    return out + "\"";
}

}  // namespace automation
