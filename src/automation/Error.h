// Automation errors: a number, the source that raised it and a description, as clients of an
// automation server see them.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>

namespace automation {

// The standard error numbers the system raises or passes on.
namespace error {
inline constexpr int32_t InvalidProcedureCall = 5;
inline constexpr int32_t Overflow = 6;
inline constexpr int32_t SubscriptOutOfRange = 9;
inline constexpr int32_t TypeMismatch = 13;
inline constexpr int32_t FileNotFound = 53;
inline constexpr int32_t ObjectVariableNotSet = 91;
inline constexpr int32_t InvalidUseOfNull = 94;
inline constexpr int32_t ObjectRequired = 424;
inline constexpr int32_t CannotCreateObject = 429;
inline constexpr int32_t InvalidPropertyValue = 380;
inline constexpr int32_t MemberNotSupported = 438;
inline constexpr int32_t WrongNumberOfArguments = 450;
// The translation memory refuses a write.
inline constexpr int32_t WriteRefused = 50001;
// Object-defined errors start at 0x80040000; the system's own "Error Finding Presentation"
// stands 3000 above it.
inline constexpr int32_t ObjectDefinedBase = static_cast<int32_t>(0x80040000u);
inline constexpr int32_t PresentationNotFound = static_cast<int32_t>(0x80040BB8u);
}  // namespace error

// The platform's standard description of a number; empty for numbers it does not know.
std::string StandardDescription(int32_t number);

class Error : public std::runtime_error {
public:
    // The description defaults to the standard one for the number.
    explicit Error(int32_t number, std::string source = {}, std::string description = {});

    int32_t number() const { return number_; }
    const std::string& source() const { return source_; }
    const std::string& description() const { return description_; }
    // The same error with another source, as a server passes on what it called.
    Error WithSource(std::string source) const { return Error(number_, std::move(source), description_); }

private:
    int32_t number_;
    std::string source_;
    std::string description_;
};

}  // namespace automation
