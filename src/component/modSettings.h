// The settings store as the system addresses it: application, section and key, string values.
#pragma once
#include <cstdint>
#include <string>

namespace component {

// The stored value, or `fallback` when the setting does not exist.
std::string ReadSetting(const std::string& application, const std::string& section, const std::string& key,
                        const std::string& fallback);
// Creates application, section and key as needed. Automation error 75 when the store cannot be
// written; the stored state is then unchanged.
void WriteSetting(const std::string& application, const std::string& section, const std::string& key,
                  const std::string& value);

// Numbers are stored as decimal text without a leading blank; Booleans as "True"/"False".
void WriteSetting(const std::string& application, const std::string& section, const std::string& key, int64_t value);
// The stored text's leading number, rounded halves to even (0 when it holds none).
int32_t ReadWholeNumberSetting(const std::string& application, const std::string& section, const std::string& key,
                               const std::string& fallback);
// True only for the word "True" in any case (or a non-zero number); anything else reads false.
bool ReadBooleanSetting(const std::string& application, const std::string& section, const std::string& key,
                        const std::string& fallback);

}  // namespace component
