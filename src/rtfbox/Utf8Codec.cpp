// UTF-8 encoding and decoding for the RTF engine.
#include "rtfbox/Utf8Codec.h"

#include <cstdint>

namespace rtfbox::utf8 {

// Converts between code points and UTF-8 bytes, with U+FFFD standing for whatever can't be
// represented. Append picks one to four bytes by the size of the value. DecodeAt reverses this and
// moves the caller's index on by at least one byte, so a loop over a text always ends. IsValid is
// such a loop and checks for the replacement character.
void Append(std::string& out, char32_t cp) {
    if (!IsValidCodePoint(cp)) cp = kReplacement;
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

// The index must be below the size, as the first byte is read unchecked. The lead byte gives the
// length and the top bits, and each further byte adds six: E2 82 AC goes from 0x2 over 0x82 to
// 0x20AC.
char32_t DecodeAt(std::string_view s, std::size_t& i) {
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
        return kReplacement;
    }
    if (s.size() - i < length) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<uint8_t>(s[i + k]);
        if ((next & 0xC0) != 0x80) {
            // Only the lead byte is given up, so a good character behind it survives: C3 41
            // decodes to U+FFFD and then "A".
            ++i;
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Overlong forms would let one text have two spellings.
    static constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
    // C1 81 would come to 0x41, below the 0x80 where two-byte forms begin, and is refused.
    // Surrogates and values past U+10FFFF are refused too.
    if (cp < kShortest[length] || !IsValidCodePoint(cp)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return cp;
}

bool IsValid(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t start = i;
        // A replacement character may also be real text. It counts as an error only if the bytes
        // at `start` are not its own encoding, EF BF BD.
        if (DecodeAt(text, i) == kReplacement && !text.substr(start).starts_with("\xEF\xBF\xBD")) return false;
    }
    return true;
}

}  // namespace rtfbox::utf8
