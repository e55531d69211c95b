// Asking the translation-memory application for its memory's languages.
#include "addin/MemoryLanguage.h"

#include "automation/Activation.h"
#include "automation/Error.h"
#include "corvane/CorvaneTypeLib.h"

namespace addin {

std::string MemoryTargetLanguage() {
    try {
        const corvane::typelib::CorvaneApplication application(automation::GetObject(corvane::typelib::kApplicationClass));
        const corvane::typelib::CorvaneMemory memory = application.TranslationMemory();
        if (!memory) return {};
        return automation::GetProperty(*memory.object(), "TargetLanguage").ToString();
    } catch (const automation::Error&) {
        // No application or no memory: the language is not known.
        return {};
    }
}

}  // namespace addin
