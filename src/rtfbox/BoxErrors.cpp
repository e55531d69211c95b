// The box's automation errors.
#include "rtfbox/BoxErrors.h"

namespace rtfbox {

void ThrowSubscriptOutOfRange() {
    throw automation::Error(kSubscriptOutOfRange, kErrorSource, "Subscript out of range");
}

void ThrowInvalidPropertyValue() {
    throw automation::Error(kInvalidPropertyValue, kErrorSource, "Invalid property value");
}

}  // namespace rtfbox
