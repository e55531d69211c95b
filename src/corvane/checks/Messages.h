// The findings' short messages in the four interface languages.
#pragma once
#include <string>

#include "corvane/checks/Finding.h"

namespace corvane::checks {

// In the order of the interface's language setting.
enum class MessageLanguage { English, French, German, Spanish };

// The message with %1, %2 and %3 replaced by the finding's values.
std::string MessageOf(const Finding& finding, MessageLanguage language);

}  // namespace corvane::checks
