// The ids of ignored quality-check findings, as the deck's tag keeps them and a file lists them.
#pragma once
#include <string>
#include <vector>

namespace addin {

// Reads an ignore list as kept in the tag or given in a file: ids separated by white space (one
// a line, as a rule), blank lines and lines starting with '#' passed over, an id being letters,
// digits, '.' and '-' of at most 200 bytes; anything else is refused with std::invalid_argument
// naming the line.
std::vector<std::string> ParseIgnoreList(const std::string& text);

}  // namespace addin
