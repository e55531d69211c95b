// UTF-8 encoding and decoding for the RTF engine, kept free of other layers so the reader and
// writer build on their own (the fuzz targets compile them alone).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rtfbox::utf8 {

inline constexpr char32_t kReplacement = 0xFFFD;
inline constexpr char32_t kMaxCodePoint = 0x10FFFF;

inline bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
inline bool IsValidCodePoint(char32_t c) { return c <= kMaxCodePoint && !IsSurrogate(c); }

// Appends one code point; surrogates and values past U+10FFFF become U+FFFD.
void Append(std::string& out, char32_t codePoint);
// Decodes the code point at `i` and advances past it; an invalid sequence takes one byte and
// decodes to U+FFFD.
char32_t DecodeAt(std::string_view text, std::size_t& i);
// True when every byte belongs to a well-formed UTF-8 sequence.
bool IsValid(std::string_view text);

}  // namespace rtfbox::utf8
