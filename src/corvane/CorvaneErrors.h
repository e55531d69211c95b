// The automation errors Corvane raises, with source "Corvane". Failures inside the engine are
// exceptions (StoreError, ReadOnlyError, XmlError ...); the member handlers turn them into
// these at the automation boundary.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "automation/Error.h"
#include "automation/Variant.h"

namespace corvane {

inline constexpr const char* kErrorSource = "Corvane";

namespace error {
// The application has quit: what a client of a vanished out-of-process server sees.
inline constexpr int32_t ServerUnavailable = static_cast<int32_t>(0x800706BAu);
// Object-defined errors of Corvane, above automation's object-defined base.
inline constexpr int32_t MemoryClosed = automation::error::ObjectDefinedBase + 0x200;
inline constexpr int32_t ClientRefused = automation::error::ObjectDefinedBase + 0x201;
inline constexpr int32_t NothingSearched = automation::error::ObjectDefinedBase + 0x202;
inline constexpr int32_t StoreFailed = automation::error::ObjectDefinedBase + 0x203;
inline constexpr int32_t CannotOpenMemory = automation::error::ObjectDefinedBase + 0x204;
inline constexpr int32_t NotCorvaneObject = automation::error::ObjectDefinedBase + 0x205;
}  // namespace error

automation::Error CorvaneError(int32_t number, const std::string& description);
automation::Error ServerUnavailable();

// Runs a member's work and turns engine failures into automation errors: a refused write
// into 50001, a failing store into StoreFailed; automation errors pass unchanged.
automation::Variant Guarded(const std::function<automation::Variant()>& work);

}  // namespace corvane
