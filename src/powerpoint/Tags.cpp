// Tags by name.
#include "powerpoint/Tags.h"

#include <algorithm>

#include "automation/Utf8.h"

namespace powerpoint {

// Looks tags up by a linear, case-insensitive search and returns copies of their values. Value
// gives an empty string for both a missing tag and an empty one; Find tells them apart.
std::optional<std::string> Tags::Find(std::string_view name) const {
    for (const auto& [key, value] : entries_) {
        if (automation::EqualsNoCase(key, name)) return value;
    }
    return std::nullopt;
}

std::string Tags::Value(std::string_view name) const { return Find(name).value_or(std::string()); }

void Tags::Add(std::string_view name, std::string value) {
    for (auto& [key, old] : entries_) {
        if (automation::EqualsNoCase(key, name)) {
            old = std::move(value);
            return;
        }
    }
    // Reached only when no name matched, which keeps names unique: adding "Lang" and then "LANG"
    // leaves one entry, "LANG", with the second value.
    entries_.emplace_back(automation::ToUpperAscii(name), std::move(value));
}

bool Tags::Delete(std::string_view name) {
    return std::erase_if(entries_, [&](const auto& entry) { return automation::EqualsNoCase(entry.first, name); }) > 0;
}

}  // namespace powerpoint
