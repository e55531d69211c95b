// Code-point classes, Unicode normalisation and case folding used to compare segments the way a
// translator reads them (normalisation and folding by utf8proc, after the Unicode data).
#pragma once
#include <string>
#include <string_view>

namespace corvane {

enum class CharClass { Space, Letter, Digit, Ideograph, Punctuation };

CharClass ClassOf(char32_t c);
// Paragraph and line ends of every convention: CR, LF, VT (a line break in slide text), NEL,
// LINE SEPARATOR and PARAGRAPH SEPARATOR.
bool IsLineBreak(char32_t c);
// The simple (one code point to one) lower-case mapping, for comparing single characters.
char32_t FoldCase(char32_t c);

// Canonical composition (NFC): the same text in decomposed form becomes the same code points.
std::u32string ComposeText(std::u32string_view text);
// What matching compares: compatibility composition and full Unicode case folding (NFKC with
// case folding), so that full-width letters and ligatures fold to their plain letters, "Straße"
// to "strasse" and a final sigma to a sigma.
std::u32string FoldText(std::u32string_view text);

// Levenshtein distance between two code-point strings (unit costs).
std::size_t EditDistance(std::u32string_view a, std::u32string_view b);

}  // namespace corvane
