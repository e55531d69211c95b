// The errors the presentation program raises to its clients: always with the source
// "PowerPoint" and a description that says what went wrong with which object or file.
#pragma once
#include <cstdint>
#include <string>

#include "automation/Error.h"

namespace powerpoint {

namespace error {
// Application.Run of a macro that no loaded project has.
inline constexpr int32_t MacroNotFound = static_cast<int32_t>(0x80048240u);
// A file or add-in the program cannot use (missing, unreadable, of an unknown kind).
inline constexpr int32_t CannotUseFile = static_cast<int32_t>(0x80004005u);
// An object whose presentation, bar or control has gone.
inline constexpr int32_t ObjectDeleted = static_cast<int32_t>(0x80048010u);
}  // namespace error

inline constexpr const char* kErrorSource = "PowerPoint";

[[noreturn]] inline void Fail(int32_t number, std::string description) {
    throw automation::Error(number, kErrorSource, std::move(description));
}

}  // namespace powerpoint
