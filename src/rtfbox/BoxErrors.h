// The automation errors the box raises to its callers.
#pragma once
#include <cstdint>

#include "automation/Error.h"

namespace rtfbox {

// The source named in the box's errors: the control's class name.
inline constexpr const char* kErrorSource = "QelUtils.ctrlRTFBox";
inline constexpr int32_t kSubscriptOutOfRange = 9;
inline constexpr int32_t kInvalidPropertyValue = 380;

[[noreturn]] void ThrowSubscriptOutOfRange();
[[noreturn]] void ThrowInvalidPropertyValue();

}  // namespace rtfbox
