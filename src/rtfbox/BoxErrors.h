// The automation errors the box raises to its callers.
#pragma once
#include "automation/Error.h"

namespace rtfbox {

// The source named in the box's errors: the control's class name.
inline constexpr const char* kErrorSource = "QelUtils.ctrlRTFBox";

[[noreturn]] void ThrowSubscriptOutOfRange();
[[noreturn]] void ThrowInvalidPropertyValue();

}  // namespace rtfbox
