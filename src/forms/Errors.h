// The automation errors the control model raises, with the toolkit's numbers.
#pragma once
#include <cstdint>
#include <string>

namespace forms {

namespace error {
inline constexpr int32_t InvalidProcedureCall = 5;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t ControlArrayElementMissing = 340;
inline constexpr int32_t ObjectAlreadyLoaded = 360;
inline constexpr int32_t InvalidPropertyValue = 380;
inline constexpr int32_t InvalidPropertyArrayIndex = 381;
inline constexpr int32_t PropertyReadOnly = 383;
inline constexpr int32_t FormAlreadyShown = 400;
inline constexpr int32_t MemberNotSupported = 438;
inline constexpr int32_t ControlNotFound = 730;
inline constexpr int32_t IndexOutOfBounds = 35600;
inline constexpr int32_t ElementNotFound = 35601;
inline constexpr int32_t KeyNotUnique = 35602;
}  // namespace error

// Throws automation::Error with the number and description (the standard one when empty).
[[noreturn]] void ThrowError(int32_t number, std::string description = {});

}  // namespace forms
