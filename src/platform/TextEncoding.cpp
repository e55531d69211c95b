// UTF-8 validation and the Windows-1252 decoder.
#include "platform/TextEncoding.h"

#include <cctype>
#include <cstdint>

namespace platform {

// Byte-level text checks and conversion for text of unknown encoding. AsUtf8 ties the parts
// together: IsValidUtf8 walks the input with DecodeUtf8At, and only input that fails goes through
// Windows1252ToUtf8, which rebuilds it one byte at a time with AppendUtf8. The functions share no
// state, and one bad sequence sends the whole text down the Windows-1252 path.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

bool IsValidUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        // A replacement character that the text really holds takes three bytes.
        if (DecodeUtf8At(s, i) == kReplacementCharacter && i - start != 3) return false;
    }
    return true;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    static constexpr char16_t kHigh[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char ch : bytes) {
        const auto b = static_cast<uint8_t>(ch);
        // Only 0x80 to 0x9F need the table: 0x80 gives kHigh[0], U+20AC, written as three bytes.
        if (b >= 0x80 && b < 0xA0) {
            AppendUtf8(out, kHigh[b - 0x80]);
        } else {
            // Here the byte value is the code point: 0xE9 becomes U+00E9, two bytes.
            AppendUtf8(out, b);
        }
    }
    return out;
}

std::string AsUtf8(std::string_view bytes) {
    return IsValidUtf8(bytes) ? std::string(bytes) : Windows1252ToUtf8(bytes);
}

}  // namespace platform
