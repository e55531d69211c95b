// Reaching the translation-memory application's open memory.
#include "addin/OpenMemory.h"

#include "automation/Activation.h"
#include "automation/Error.h"

namespace addin {

corvane::typelib::CorvaneMemory OpenMemory() {
    namespace tm = corvane::typelib;
    try {
        const tm::CorvaneApplication application(automation::GetObject(tm::kApplicationClass));
        return application.TranslationMemory();
    } catch (const automation::Error&) {
        return tm::CorvaneMemory();  // no application: no memory either
    }
}

}  // namespace addin
