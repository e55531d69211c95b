// The per-user settings store: one INI file per application under a base directory
// ($XDG_CONFIG_HOME/pelorin by default), [section] and key=value inside.
#pragma once
#include <functional>
#include <string>

#include "platform/SettingsStore.h"

namespace platform {

class IniSettingsStore : public SettingsStore {
public:
    // `directory` empty: $XDG_CONFIG_HOME/pelorin (~/.config/pelorin when unset).
    explicit IniSettingsStore(std::string directory = {});

    std::optional<std::string> Read(const std::string& application, const std::string& section,
                                    const std::string& key) override;
    // Read-modify-write under an exclusive advisory lock on "<application>.ini.lock", then an
    // atomic replace: concurrent writers in other processes never lose each other's keys, and
    // a crash leaves either the old file or the new one.
    void Write(const std::string& application, const std::string& section, const std::string& key,
               const std::string& value) override;

    const std::string& directory() const { return directory_; }
    std::string FileOf(const std::string& application) const;

private:
    std::string directory_;
};

class IniDocument;

// Runs `change` on the document stored at `path` while holding the lock file `path + ".lock"`,
// then writes the result atomically. Shared by every store kept in INI files.
void UpdateIniFile(const std::string& path, const std::function<void(IniDocument&)>& change);
// The file's bytes; empty when it cannot be read (`exists` tells whether it was there).
std::string ReadWholeFile(const std::string& path, bool* exists = nullptr);

}  // namespace platform
