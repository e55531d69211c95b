// Code-point classes, case folding and character edit distance.
#include "corvane/Text.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "corvane/BitParallelDistance.h"

namespace corvane {

CharClass ClassOf(char32_t c) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f' || c == 0xA0 || c == 0x1680 ||
        (c >= 0x2000 && c <= 0x200B) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000 ||
        c == 0xFEFF)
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
    if (c >= 0x0660 && c <= 0x0669) return CharClass::Digit;
    return CharClass::Letter;
}

char32_t FoldCase(char32_t c) {
    if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 32 : c;
    if ((c >= 0xC0 && c <= 0xDE) && c != 0xD7) return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        // Latin Extended-A pairs upper/lower on even/odd code points, except in the
        // ranges 0x130-0x138 and 0x179-0x17E where the pairs start on odd ones.
        if (c == 0x130) return 'i';
        if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return (c % 2 == 1) ? c + 1 : c;
        if (c == 0x178) return 0xFF;
        if (c >= 0x131 && c <= 0x138) return c;
        return (c % 2 == 0) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 32;
    if (c >= 0x410 && c <= 0x42F) return c + 32;
    if (c >= 0x400 && c <= 0x40F) return c + 80;
    if (c >= 0x460 && c <= 0x4FF && c % 2 == 0 && !(c >= 0x482 && c <= 0x489)) return c + 1;
    if (c == 0x1E9E) return 0xDF;  // capital sharp s
    if (c >= 0xFF21 && c <= 0xFF3A) return c + 32;
    return c;
}

namespace {

// The distance for a pattern of at most 64 code points, its masks in a small open-addressed table.
std::size_t PatternDistance(std::u32string_view pattern, std::u32string_view text) {
    constexpr std::size_t kTable = 128;  // open addressing over the pattern's code points
    char32_t keys[kTable];
    uint64_t masks[kTable];
    for (std::size_t i = 0; i < kTable; ++i) keys[i] = 0xFFFFFFFF;
    auto slot = [&](char32_t c) {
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
        masks[at] |= uint64_t{1} << i;
    }
    return BitParallelDistance(pattern.size(), text, [&](char32_t c) -> uint64_t {
        const std::size_t at = slot(c);
        return keys[at] == c ? masks[at] : 0;
    });
}

}  // namespace

std::size_t EditDistance(std::u32string_view a, std::u32string_view b) {
    if (a.size() < b.size()) std::swap(a, b);
    if (b.empty()) return a.size();
    constexpr std::size_t kWordBits = 64;
    if (b.size() <= kWordBits) return PatternDistance(b, a);
    // Only tokens longer than a machine word get here: one row of the table, on the heap.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace corvane
