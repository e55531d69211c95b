// The languages of the memory open in the translation-memory application, as the add-in's
// macros ask for them.
#pragma once
#include <string>

namespace addin {

// The target language of the memory open in the translation-memory application ("de-DE");
// empty when the application is not running or has no memory open.
std::string MemoryTargetLanguage();

}  // namespace addin
