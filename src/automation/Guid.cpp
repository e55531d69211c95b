// Parsing and printing of identifiers.
#include "automation/Guid.h"

#include <stdexcept>

namespace automation {
namespace {
// Converts 16-byte identifiers to and from hexadecimal text. Parse reads digit pairs through
// HexValue, whose -1 makes it reject the text. FromString turns that rejection into an exception,
// while ToString writes a form that Parse accepts.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::optional<Guid> Guid::Parse(std::string_view text) {
    // Braces come off only as a pair: 38 characters with both leave 36, while a 36-character form
    // with a lone brace fails the length check below.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    Guid guid;
    std::size_t byte = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            ++i;
            continue;
        }
        const int hi = HexValue(text[i]), lo = HexValue(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        // "1F" gives 1 * 16 + 15 = 31; the 32 digits around the four dashes fill the 16 bytes
        // exactly.
        guid.bytes[byte++] = static_cast<uint8_t>(hi * 16 + lo);
        i += 2;
    }
    return guid;
}

Guid Guid::FromString(std::string_view text) {
    auto guid = Parse(text);
    if (!guid) throw std::invalid_argument("malformed identifier " + std::string(text));
    return *guid;
}

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "{";
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out + "}";
}

bool Guid::IsNull() const {
    for (uint8_t b : bytes) {
        if (b) return false;
    }
    return true;
}

}  // namespace automation
