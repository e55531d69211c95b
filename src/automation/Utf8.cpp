// UTF-8 decoding and code-point arithmetic.
#include "automation/Utf8.h"

#include <cctype>
#include <cstdint>

#include "platform/TextEncoding.h"

namespace automation {

// Converts between UTF-8 and UTF-32 and maps code-point positions to byte offsets and back. The
// loops that read UTF-8 rely on DecodeUtf8At moving the index past what it read. Substring and
// search translate their positions through ByteOffsetOfCodePoint, which scans from the start, so
// their cost grows with the position.
std::size_t CodePointCount(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size(); ++count) platform::DecodeUtf8At(text, i);
    return count;
}

std::u32string ToUtf32(std::string_view text) {
    std::u32string out;
    // A code point takes at least one byte, so the byte length is room enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out += platform::DecodeUtf8At(text, i);
    return out;
}

std::string ToUtf8(char32_t cp) {
    std::string out;
    platform::AppendUtf8(out, cp);
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t cp : text) platform::AppendUtf8(out, cp);
    return out;
}

std::size_t ByteOffsetOfCodePoint(std::string_view text, std::size_t index) {
    std::size_t i = 0;
    for (std::size_t n = 0; n < index && i < text.size(); ++n) platform::DecodeUtf8At(text, i);
    return i;
}

std::string SubstrCodePoints(std::string_view text, std::size_t start, std::size_t count) {
    const std::size_t from = ByteOffsetOfCodePoint(text, start);
    if (count == std::string_view::npos) return std::string(text.substr(from));
    // In "aéb", start 1 and count 1 give from = 1 and to = 1 + 2 = 3, the two bytes of é.
    const std::size_t to = from + ByteOffsetOfCodePoint(text.substr(from), count);
    return std::string(text.substr(from, to - from));
}

std::size_t FindCodePoints(std::string_view text, std::string_view needle, std::size_t from) {
    const std::size_t byteFrom = ByteOffsetOfCodePoint(text, from);
    // Searching bytes is enough, since a valid UTF-8 needle cannot match from the middle of a
    // character; the byte offset found is then counted back into code points.
    const std::size_t at = text.find(needle, byteFrom);
    if (at == std::string_view::npos) return std::string_view::npos;
    return CodePointCount(text.substr(0, at));
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return platform::EqualsAsciiNoCase(a, b); }

std::string ToUpperAscii(std::string_view text) {
    std::string out(text);
    // std::toupper is undefined for negative values, which a plain char above 0x7F can have; hence
    // the cast.
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

std::string ToLowerAscii(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace automation
