// Code-point classes, normalisation, case folding and character edit distance.
#include "corvane/Text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <utf8proc.h>

#include "corvane/BitParallelDistance.h"

namespace corvane {

CharClass ClassOf(char32_t c) {
    // Most text is ASCII letters and spaces: told apart before the long list of spaces below.
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return CharClass::Letter;
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0x85 || c == 0xA0 ||
        c == 0x1680 || (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
        c == 0x3000 || c == 0xFEFF)
        return CharClass::Space;
    if (c >= '0' && c <= '9') return CharClass::Digit;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return CharClass::Letter;
    if (c < 0x80) return CharClass::Punctuation;
    // Latin-1 signs, general punctuation, currency, letter-like symbols, arrows, maths,
    // technical and box drawing, dingbats, CJK punctuation, full-width forms' punctuation.
    if ((c >= 0x80 && c <= 0xBF && c != 0xAA && c != 0xB5 && c != 0xBA) || c == 0xD7 || c == 0xF7 ||
        (c >= 0x2010 && c <= 0x2BFF) || (c >= 0x3001 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) ||
        (c >= 0xFF1A && c <= 0xFF20) || (c >= 0xFE30 && c <= 0xFE4F) || c == 0xFFFD)
        return CharClass::Punctuation;
    if ((c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
        (c >= 0x20000 && c <= 0x2FFFF))
        return CharClass::Ideograph;
    // Decimal digits of every script (full-width ones included) make numbers.
    if (utf8proc_category(static_cast<utf8proc_int32_t>(c)) == UTF8PROC_CATEGORY_ND) return CharClass::Digit;
    return CharClass::Letter;
}

bool IsLineBreak(char32_t c) {
    // Judges one code point at a time: CR LF gives true twice, and counting it as one break is up
    // to the caller.
    return c == '\r' || c == '\n' || c == '\v' || c == 0x85 || c == 0x2028 || c == 0x2029;
}

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    // One code point in, one out, so "ß" stays as it is here while FoldText turns it into "ss".
    return static_cast<char32_t>(utf8proc_tolower(static_cast<utf8proc_int32_t>(c)));
}

namespace {

bool IsAscii(std::u32string_view text) {
    return std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x80; });
}

// utf8proc's mapping of a text; the text unchanged when utf8proc cannot read it (a code point
// outside Unicode).
std::u32string Normalized(std::u32string_view text, utf8proc_option_t options) {
    std::string utf8;
    for (char32_t c : text) {
        // Such values have no UTF-8 form. A single one returns the whole text unchanged, not just
        // that code point.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::u32string(text);
        utf8proc_uint8_t bytes[4];
        const utf8proc_ssize_t length = utf8proc_encode_char(static_cast<utf8proc_int32_t>(c), bytes);
        utf8.append(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
    }
    const auto* input = reinterpret_cast<const utf8proc_uint8_t*>(utf8.data());
    const auto size = static_cast<utf8proc_ssize_t>(utf8.size());
    std::vector<utf8proc_int32_t> buffer(text.size() + 4);
    utf8proc_ssize_t length = utf8proc_decompose(input, size, buffer.data(), static_cast<utf8proc_ssize_t>(buffer.size()), options);
    // utf8proc_decompose returns the length it needs even when the buffer is too small. Ten U+FB03
    // ligatures under compatibility mapping need 30 places against the 14 reserved, so the buffer
    // grows and the call is repeated.
    if (length > static_cast<utf8proc_ssize_t>(buffer.size())) {
        buffer.resize(static_cast<std::size_t>(length));
        length = utf8proc_decompose(input, size, buffer.data(), length, options);
    }
    if (length < 0) return std::u32string(text);
    // Composes in place and may shorten the text: "e" and U+0301 become one code point. Only the
    // first `length` entries are valid afterwards.
    length = utf8proc_normalize_utf32(buffer.data(), length, options);
    if (length < 0) return std::u32string(text);
    return std::u32string(buffer.begin(), buffer.begin() + length);
}

}  // namespace

std::u32string ComposeText(std::u32string_view text) {
    if (IsAscii(text)) return std::u32string(text);
    return Normalized(text, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
}

std::u32string FoldText(std::u32string_view text) {
    if (IsAscii(text)) {
        std::u32string folded(text);
        for (char32_t& c : folded)
            if (c >= 'A' && c <= 'Z') c += 32;
        return folded;
    }
    return Normalized(text, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT |
                                                            UTF8PROC_CASEFOLD));
}

namespace {

// The distance for a pattern of at most 64 code points, its masks in a small open-addressed table.
std::size_t PatternDistance(std::u32string_view pattern, std::u32string_view text) {
    constexpr std::size_t kTable = 128;  // open addressing over the pattern's code points
    char32_t keys[kTable];
    uint64_t masks[kTable];
    // Marks a slot as free; the value lies outside Unicode. A mask is set only when its slot is
    // claimed, so the key must be checked before the mask is read.
    for (std::size_t i = 0; i < kTable; ++i) keys[i] = 0xFFFFFFFF;
    auto slot = [&](char32_t c) {
        // At most 64 of the 128 slots are ever taken, so the probing below always reaches the key
        // or a free slot.
        std::size_t at = (c * 2654435761u) & (kTable - 1);
        while (keys[at] != c && keys[at] != 0xFFFFFFFF) at = (at + 1) & (kTable - 1);
        return at;
    };
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const std::size_t at = slot(pattern[i]);
        if (keys[at] != pattern[i]) {
            keys[at] = pattern[i];
            masks[at] = 0;
        }
        // Bit i is set where the pattern holds this code point: in "abca" the mask of "a" is
        // binary 1001. A pattern over 64 long would shift out of range.
        masks[at] |= uint64_t{1} << i;
    }
    return BitParallelDistance(pattern.size(), text, [&](char32_t c) -> uint64_t {
        const std::size_t at = slot(c);
        return keys[at] == c ? masks[at] : 0;
    });
}

}  // namespace

std::size_t EditDistance(std::u32string_view a, std::u32string_view b) {
    // The distance is the same both ways, so swapping the views is harmless and makes b the
    // shorter one.
    if (a.size() < b.size()) std::swap(a, b);
    if (b.empty()) return a.size();
    constexpr std::size_t kWordBits = 64;
    if (b.size() <= kWordBits) return PatternDistance(b, a);
    // Only tokens longer than a machine word get here: one row of the table, on the heap.
    std::vector<std::size_t> row(b.size() + 1);
    // Row zero: turning an empty prefix into the first j code points takes j insertions.
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            // row[j] still holds the previous row's value. It is saved before being overwritten,
            // because the next column needs it as its diagonal.
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace corvane
