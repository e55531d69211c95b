// The private-profile reader: Windows rules over INI-layout job files.
#include "platform/ProfileReader.h"

#include <cstring>

#include "platform/IniDocument.h"
#include "platform/IniSettingsStore.h"
#include "platform/TextEncoding.h"

namespace platform {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The first matching section, then its first matching key; comments start with ';'.
// Unlike our own settings files, job files carry no escapes: a value is taken as written.
std::optional<std::string> FindValue(std::string_view text, std::string_view section, std::string_view key) {
    bool inSection = false;
    bool sectionSeen = false;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = Trim(text.substr(start, end - start));
        start = end + 1;
        if (line.empty() || line.front() == ';') {
            if (end == text.size()) break;
            continue;
        }
        if (line.front() == '[') {
            const std::size_t close = line.find(']');
            const std::string_view name = Trim(line.substr(1, close == std::string_view::npos ? line.npos : close - 1));
            if (inSection && sectionSeen) return std::nullopt;  // the first matching section has ended
            inSection = EqualsAsciiNoCase(name, section);
            sectionSeen = sectionSeen || inSection;
        } else if (inSection) {
            const std::size_t eq = line.find('=');
            if (eq != std::string_view::npos && EqualsAsciiNoCase(Trim(line.substr(0, eq)), key)) {
                std::string_view value = Trim(line.substr(eq + 1));
                if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
                    value = value.substr(1, value.size() - 2);
                }
                return std::string(value);
            }
        }
        if (end == text.size()) break;
    }
    return std::nullopt;
}

}  // namespace

std::string ReadProfileString(const std::string& fileName, const std::string& section, const std::string& key,
                              const std::string& fallback) {
    bool exists = false;
    const std::string bytes = ReadWholeFile(fileName, &exists);
    if (!exists) return fallback;
    return FindValue(AsUtf8(bytes), section, key).value_or(fallback);
}

std::size_t GetPrivateProfileString(const std::string& section, const std::string& key, const std::string& fallback,
                                    char* buffer, std::size_t bufferSize, const std::string& fileName) {
    if (buffer == nullptr || bufferSize == 0) return 0;
    const std::string value = ReadProfileString(fileName, section, key, fallback);
    if (value.size() < bufferSize) {
        std::memcpy(buffer, value.data(), value.size());
        buffer[value.size()] = '\0';
        return value.size();
    }
    // Cut to fit, never inside a UTF-8 sequence, and answer bufferSize - 1 as the signal of a cut.
    std::size_t cut = bufferSize - 1;
    while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
    std::memcpy(buffer, value.data(), cut);
    std::memset(buffer + cut, 0, bufferSize - cut);
    return bufferSize - 1;
}

}  // namespace platform
