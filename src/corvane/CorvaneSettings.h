// The application's settings, kept in the platform's settings store under application
// "Corvane": [Clients] ClientCode; [Matching] CopySourceOnNoMatch, MinimumMatchValue,
// MaximumMatches and the penalties of each kind of near-exact difference; [User] Name.
#pragma once
#include <cstdint>
#include <string>

#include "corvane/Memory.h"

namespace corvane {

inline constexpr const char* kSettingsApplication = "Corvane";
inline constexpr int32_t kDefaultClientCode = 1346718799;
inline constexpr int kDefaultMinimumMatchValue = 70;
inline constexpr int kDefaultMaximumMatches = 10;
inline constexpr int kLowestMinimumMatchValue = 1;
inline constexpr int kMostMatchesKept = 1000;

class CorvaneSettings {
public:
    // Reads every setting now (defaults for missing or unreadable ones).
    static CorvaneSettings Load();

    int32_t clientCode = kDefaultClientCode;
    bool copySourceOnNoMatch = false;
    SearchSettings search;
    std::string userName;

    // Writes one setting through; std::runtime_error when the store cannot be written.
    void SaveCopySourceOnNoMatch(bool value);
    void SaveMinimumMatchValue(int value);
    void SaveMaximumMatches(int value);
};

}  // namespace corvane
