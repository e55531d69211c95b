// Reading and writing the application's settings.
#include "corvane/CorvaneSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

#include "automation/Conversions.h"
#include "automation/Utf8.h"
#include "platform/Platform.h"

namespace corvane {
namespace {

// Loads the settings from the platform's settings store into a CorvaneSettings value and writes
// single changes back. Load accepts missing or odd text: numbers are rounded and brought into
// range, and absent values fall back to defaults. The Save methods clamp numbers to the same
// limits, then write the store and update the value in memory, so both agree with what a later
// Load would read.
std::optional<std::string> Read(const char* section, const char* key) {
    return platform::Current().settings().Read(kSettingsApplication, section, key);
}

int ReadNumber(const char* section, const char* key, int fallback, int lowest, int highest) {
    const auto text = Read(section, key);
    // A leading number of exactly 0 counts as not set. For a penalty with the range 1 to 5, "0"
    // therefore gives the fallback, while "0.4" passes this test, rounds to 0 and is raised to 1.
    if (!text || automation::LeadingNumber(*text) == 0.0) return fallback;
    const double value = automation::RoundHalfEven(automation::LeadingNumber(*text));
    // Clamping is done in double, before the cast, because converting a double outside the range
    // of int is undefined. With the limits 1 and 5, "9" gives 5.
    return static_cast<int>(std::clamp(value, static_cast<double>(lowest), static_cast<double>(highest)));
}

bool ReadBool(const char* section, const char* key, bool fallback) {
    const auto text = Read(section, key);
    if (!text) return fallback;
    if (automation::EqualsNoCase(*text, "true") || automation::EqualsNoCase(*text, "yes")) return true;
    if (automation::EqualsNoCase(*text, "false") || automation::EqualsNoCase(*text, "no")) return false;
    // Other text counts as a number, so "1" and "-1" are both true.
    return automation::LeadingNumber(*text) != 0.0;
}

std::string LoginName() {
    // getpwuid returns null when the user has no entry, so the fixed name is used then. The name
    // is copied into the returned string because the entry is storage that a later call may
    // overwrite.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name) return entry->pw_name;
    return "corvane";
}

constexpr int kMaxPenalty = 5;

}  // namespace

CorvaneSettings CorvaneSettings::Load() {
    CorvaneSettings s;
    if (const auto code = Read("Clients", "ClientCode")) {
        const double value = automation::LeadingNumber(*code);
        // The range is checked before rounding to int32_t. A code of 0 or out of range is ignored,
        // and clientCode keeps its initial value.
        if (value >= INT32_MIN && value <= INT32_MAX && value != 0.0) s.clientCode = automation::RoundToInt32(value);
    }
    s.copySourceOnNoMatch = ReadBool("Matching", "CopySourceOnNoMatch", false);
    s.search.minimumScore = ReadNumber("Matching", "MinimumMatchValue", kDefaultMinimumMatchValue,
                                       kLowestMinimumMatchValue, 100);
    s.search.maxMatches = static_cast<std::size_t>(
        ReadNumber("Matching", "MaximumMatches", kDefaultMaximumMatches, 1, kMostMatchesKept));
    ScoringPolicy& p = s.search.scoring;
    // Each penalty's initial value in the policy serves as its own fallback, so the defaults are
    // not repeated here.
    p.formatting = ReadNumber("Matching", "FormattingPenalty", p.formatting, 1, kMaxPenalty);
    p.letterCase = ReadNumber("Matching", "CasePenalty", p.letterCase, 1, kMaxPenalty);
    p.punctuation = ReadNumber("Matching", "PunctuationPenalty", p.punctuation, 1, kMaxPenalty);
    p.whitespace = ReadNumber("Matching", "WhitespacePenalty", p.whitespace, 1, kMaxPenalty);
    p.numbers = ReadNumber("Matching", "NumberPenalty", p.numbers, 1, kMaxPenalty);
    p.tags = ReadNumber("Matching", "TagPenalty", p.tags, 1, kMaxPenalty);
    const auto user = Read("User", "Name");
    // An empty stored name is treated like a missing one.
    s.userName = user && !user->empty() ? *user : LoginName();
    return s;
}

void CorvaneSettings::SaveCopySourceOnNoMatch(bool value) {
    // The store is written first, so if the write throws, the value in memory stays unchanged.
    platform::Current().settings().Write(kSettingsApplication, "Matching", "CopySourceOnNoMatch", value ? "1" : "0");
    copySourceOnNoMatch = value;
}

void CorvaneSettings::SaveMinimumMatchValue(int value) {
    value = std::clamp(value, kLowestMinimumMatchValue, 100);
    platform::Current().settings().Write(kSettingsApplication, "Matching", "MinimumMatchValue", std::to_string(value));
    search.minimumScore = value;
}

void CorvaneSettings::SaveMaximumMatches(int value) {
    // Clamping before the write matters for 0: it is saved as 1, whereas a stored "0" would come
    // back from Load as the default.
    value = std::clamp(value, 1, kMostMatchesKept);
    platform::Current().settings().Write(kSettingsApplication, "Matching", "MaximumMatches", std::to_string(value));
    search.maxMatches = static_cast<std::size_t>(value);
}

}  // namespace corvane
