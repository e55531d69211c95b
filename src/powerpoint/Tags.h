// Tags: name -> value pairs that programs and add-ins keep on shapes and presentations. Names
// compare without regard to ASCII case and are kept in upper case, as the program shows them.
#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace powerpoint {

class Tags {
public:
    std::size_t Count() const { return entries_.size(); }
    // Empty when there is no tag of that name.
    std::string Value(std::string_view name) const;
    std::optional<std::string> Find(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name).has_value(); }
    // Adds the tag, or replaces the value of the tag of that name in its place.
    void Add(std::string_view name, std::string value);
    // Answers whether there was such a tag.
    bool Delete(std::string_view name);
    // In the order they were added.
    const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, std::string>> entries_;
};

}  // namespace powerpoint
