// The message table of the interface language and the help file that goes with it.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "component/MessageTexts.h"
#include "component/PelorinTypes.h"

namespace component {

// The stored interface language (VADirazo/Options/Lang): its leading number rounded halves to
// even; "0" when missing; a value beyond 32 bits reads as English (0).
int32_t GetLanguage();
// Fills every entry of the message table and sets the help file for the code. Codes other than
// 1 (French), 2 (German) and 4 (Spanish) get the English texts.
void LoadLanguage(int32_t code);

// Entry `index` (0-83) as loaded last; empty before the first LoadLanguage.
const std::string& Message(int index);
const std::array<std::string, kMessageCount>& MessageTable();
const std::string& HelpFile();
// Windows locale identifier of the language's texts: 1036, 1031, 1034, or 1033.
int32_t LocaleIdOf(int32_t code);

}  // namespace component
