// JSON string quoting.
#include "automation/Json.h"

#include <cstdio>

#include "automation/Utf8.h"

namespace automation {

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char32_t cp : ToUtf32(text)) {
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
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(cp));
                out += buffer;
            } else {
                out += ToUtf8(cp);
            }
        }
    }
    return out + "\"";
}

}  // namespace automation
