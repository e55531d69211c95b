// Reads values of INI-layout job files through the platform's private-profile reader.
#pragma once
#include <string>

namespace host {

// The value of `key` in `section` of `fileName`, "" when the file, the section or the key is
// missing. Names compare without regard to case; the value loses surrounding blanks and quotes.
// Values of any length are read in full.
std::string ReadIniValue(const std::string& fileName, const std::string& section, const std::string& key);

}  // namespace host
