// UTF-8 text helpers. Where the system counts characters (positions, lengths, "the character
// at p") it counts Unicode code points, never bytes.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace automation {

// Invalid bytes count as one code point each and decode to U+FFFD.
std::size_t CodePointCount(std::string_view text);
std::u32string ToUtf32(std::string_view text);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t codePoint);
// Byte offset of code point `index` (text.size() when past the end).
std::size_t ByteOffsetOfCodePoint(std::string_view text, std::size_t index);
// `count` code points from code point `start` (both 0-based; clamped to the text).
std::string SubstrCodePoints(std::string_view text, std::size_t start, std::size_t count = std::string_view::npos);
// Position (0-based, in code points) of the first `needle` at or after code point `from`; npos if none.
std::size_t FindCodePoints(std::string_view text, std::string_view needle, std::size_t from = 0);

bool EqualsNoCase(std::string_view a, std::string_view b);  // ASCII letters fold, others compare exactly
std::string ToUpperAscii(std::string_view text);
std::string ToLowerAscii(std::string_view text);

}  // namespace automation
