// Reads INI-style files with the private-profile rules: section and key names compare without
// regard to case, values lose surrounding blanks and one pair of enclosing quotes, and what is
// missing reads as the caller's default.
#pragma once
#include <cstddef>
#include <string>

namespace platform {

// Copies the value into `buffer` of `bufferSize` characters, NUL-terminated and cut to fit, and
// returns the number of characters copied without the terminator (bufferSize - 1 when cut).
// The file is read as UTF-8, or as Windows-1252 where its bytes are not valid UTF-8; the copy
// is UTF-8, and the sizes count bytes of it.
std::size_t GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& fallback,
                                    char* buffer, std::size_t bufferSize, const std::string& fileName);

// The whole value in one call, for callers that need no buffer protocol.
std::string ReadProfileString(const std::string& fileName, const std::string& section, const std::string& key,
                              const std::string& fallback = "");

}  // namespace platform
