// Byte-level text checks shared by the readers of outside files.
#pragma once
#include <string>
#include <string_view>

namespace platform {

// Decodes the code point at `i` and advances past it; a byte that starts no valid sequence
// decodes to U+FFFD and advances by one.
char32_t DecodeUtf8At(std::string_view bytes, std::size_t& i);
bool IsValidUtf8(std::string_view bytes);
// Decodes Windows-1252 bytes (the Western ANSI code page) to UTF-8. The five bytes the code page
// leaves undefined map to the C1 control characters of the same value.
std::string Windows1252ToUtf8(std::string_view bytes);
// UTF-8 as it is when valid, otherwise read as Windows-1252.
std::string AsUtf8(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace platform
