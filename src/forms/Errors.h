// The automation errors the control model raises, with the toolkit's numbers.
#pragma once
#include <cstdint>
#include <string>

#include "automation/Error.h"

namespace forms {

namespace error {
inline constexpr int32_t InvalidProcedureCall = automation::error::InvalidProcedureCall;
inline constexpr int32_t TypeMismatch = automation::error::TypeMismatch;
inline constexpr int32_t ControlArrayElementMissing = 340;
inline constexpr int32_t ObjectAlreadyLoaded = 360;
inline constexpr int32_t InvalidPropertyValue = automation::error::InvalidPropertyValue;
inline constexpr int32_t InvalidPropertyArrayIndex = 381;
inline constexpr int32_t PropertyReadOnly = 383;
inline constexpr int32_t FormAlreadyShown = 400;
inline constexpr int32_t MemberNotSupported = automation::error::MemberNotSupported;
inline constexpr int32_t ControlNotFound = 730;
inline constexpr int32_t IndexOutOfBounds = 35600;
inline constexpr int32_t ElementNotFound = 35601;
inline constexpr int32_t KeyNotUnique = 35602;
}  // namespace error

// Throws automation::Error with the number and description (the standard one when empty).
[[noreturn]] void ThrowError(int32_t number, std::string description = {});

}  // namespace forms
