// An INI text held as lines, so that a rewrite keeps every line it does not change exactly as it
// was (comments, blank lines, lines it cannot parse). Names compare without regard to ASCII case.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class IniDocument {
public:
    IniDocument() = default;
    // Never fails: a torn or garbled text yields whatever sections and keys can be recognised.
    static IniDocument Parse(std::string_view text);
    std::string Serialize() const;

    std::optional<std::string> Get(std::string_view section, std::string_view key) const;
    void Set(std::string_view section, std::string_view key, std::string_view value);
    // Removes a key; answers whether it was there.
    bool Remove(std::string_view section, std::string_view key);
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;
    bool RemoveSection(std::string_view section);

private:
    struct Line {
        enum class Kind { Other, Section, Entry } kind = Kind::Other;
        std::string raw;    // the line as read or last written, without its line end
        std::string name;   // section or key name (unescaped)
        std::string value;  // entry value (unescaped)
    };
    std::vector<Line> lines_;

    // Index of the section header, or lines_.size() when missing.
    std::size_t FindSection(std::string_view section) const;
    std::size_t SectionEnd(std::size_t header) const;
};

// Escaping of names and values: a backslash, CR, LF, TAB and NUL, an '=' in a name, a leading
// '[', ';' or '#' and the blanks at either end are written as backslash sequences, so that every
// string survives a round trip.
std::string EscapeIniText(std::string_view text, bool isName);
std::string UnescapeIniText(std::string_view text);

}  // namespace platform
