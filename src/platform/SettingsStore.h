// Per-user settings: string values addressed by application, section and key.
#pragma once
#include <optional>
#include <string>

namespace platform {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Names compare without regard to case. nullopt when the setting does not exist.
    virtual std::optional<std::string> Read(const std::string& application, const std::string& section,
                                            const std::string& key) = 0;
    // Creates application, section and key as needed. Throws std::runtime_error when the store
    // cannot be written; the stored state is then unchanged.
    virtual void Write(const std::string& application, const std::string& section, const std::string& key,
                       const std::string& value) = 0;
};

}  // namespace platform
