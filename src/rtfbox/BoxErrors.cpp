// The box's automation errors.
#include "rtfbox/BoxErrors.h"

namespace rtfbox {

// Declared noreturn in the header: it must always leave by throwing, since callers continue
// without a return.
void ThrowSubscriptOutOfRange() {
    throw automation::Error(automation::error::SubscriptOutOfRange, kErrorSource);
}

void ThrowInvalidPropertyValue() {
    throw automation::Error(automation::error::InvalidPropertyValue, kErrorSource);
}

}  // namespace rtfbox
