// Class, interface and library identifiers in their registry form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace automation {

struct Guid {
    std::array<uint8_t, 16> bytes{};  // in the order the text form writes them

    // Accepts the form with or without braces, any case.
    static std::optional<Guid> Parse(std::string_view text);
    // Throws std::invalid_argument on a malformed text; for identifiers written in the code.
    static Guid FromString(std::string_view text);
    std::string ToString() const;  // upper case, with braces
    bool IsNull() const;

    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

}  // namespace automation
