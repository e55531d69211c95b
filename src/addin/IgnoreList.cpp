// Reading ignore lists: what a deck's tag or a user's file says, checked id by id.
#include "addin/IgnoreList.h"

#include <algorithm>
#include <stdexcept>

namespace addin {
namespace {

constexpr std::size_t kLongestId = 200;  // bytes; a finding's id is far shorter

bool IsIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-';
}

}  // namespace

std::vector<std::string> ParseIgnoreList(const std::string& text) {
    std::vector<std::string> ids;
    std::size_t lineNumber = 0;
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        const std::string line = text.substr(at, end - at);
        at = end + 1;
        ++lineNumber;
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        // Ids are separated by white space: a tag's value reads back with its line ends as spaces.
        while (first != std::string::npos) {
            const std::size_t last = std::min(line.find_first_of(" \t\r", first), line.size());
            std::string id = line.substr(first, last - first);
            bool wellFormed = id.size() <= kLongestId;
            for (char c : id) wellFormed = wellFormed && IsIdCharacter(c);
            if (!wellFormed) throw std::invalid_argument("line " + std::to_string(lineNumber) + " is no list of finding ids");
            ids.push_back(std::move(id));
            first = line.find_first_not_of(" \t\r", last);
        }
    }
    return ids;
}

}  // namespace addin
