// The interface texts of the four languages, by message number.
#pragma once
#include <array>
#include <string_view>

namespace component {

inline constexpr int kMessageCount = 84;
using MessageTexts = std::array<std::string_view, kMessageCount>;

// Entries 31 and 33 hold only their own first part: loading a language appends a carriage
// return and entry 32. Entries 75-78 (the language menu) are the same in every language and
// entry 81 is reserved and empty.
extern const MessageTexts kEnglishTexts;
extern const MessageTexts kFrenchTexts;
extern const MessageTexts kGermanTexts;
extern const MessageTexts kSpanishTexts;

}  // namespace component
