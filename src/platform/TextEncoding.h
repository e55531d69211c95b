// UTF-8 encoding and decoding, and the byte-level text checks shared by the readers of outside
// files. The encoder and decoder are inline: the RTF engine calls them once per character.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

inline bool IsValidCodePoint(char32_t c) { return c <= kMaxCodePoint && !(c >= 0xD800 && c <= 0xDFFF); }

// Appends one code point; surrogates and values past U+10FFFF become U+FFFD.
inline void AppendUtf8(std::string& out, char32_t cp) {
    if (!IsValidCodePoint(cp)) cp = kReplacementCharacter;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes the code point at `i` and advances past it; a byte that starts no valid sequence
// (overlong forms and surrogates included) decodes to U+FFFD and advances by one.
inline char32_t DecodeUtf8At(std::string_view s, std::size_t& i) {
    const auto lead = static_cast<uint8_t>(s[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t cp = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        cp = lead & 0x07;
    } else {
        ++i;
        return kReplacementCharacter;
    }
    if (s.size() - i < length) {
        ++i;
        return kReplacementCharacter;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(s[i + k]);
        if ((next & 0xC0) != 0x80) {
            ++i;
            return kReplacementCharacter;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms would let one text have two spellings.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[length] || !IsValidCodePoint(cp)) {
        ++i;
        return kReplacementCharacter;
    }
    i += length;
    return cp;
}

// Equal but for the case of ASCII letters; every other byte compares exactly.
bool EqualsAsciiNoCase(std::string_view a, std::string_view b);

// True when every byte belongs to a well-formed UTF-8 sequence.
bool IsValidUtf8(std::string_view bytes);
// Decodes Windows-1252 bytes (the Western ANSI code page) to UTF-8. The five bytes the code page
// leaves undefined map to the C1 control characters of the same value.
std::string Windows1252ToUtf8(std::string_view bytes);
// UTF-8 as it is when valid, otherwise read as Windows-1252.
std::string AsUtf8(std::string_view bytes);

}  // namespace platform
