// Code-point classes and case folding used to compare segments the way a translator reads them.
#pragma once
#include <string>
#include <string_view>

namespace corvane {

enum class CharClass { Space, Letter, Digit, Ideograph, Punctuation };

CharClass ClassOf(char32_t c);
// Simple one-to-one lower-case mapping for Latin, Greek and Cyrillic (the scripts of the
// memories we keep); other code points map to themselves.
char32_t FoldCase(char32_t c);

// Levenshtein distance between two code-point strings (unit costs).
std::size_t EditDistance(std::u32string_view a, std::u32string_view b);

}  // namespace corvane
