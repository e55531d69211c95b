// Standard descriptions of automation error numbers.
#include "automation/Error.h"

namespace automation {

// Gives automation errors their texts. The constructor falls back on this table when no
// description is passed, and WhatOf joins number, source and description into the message that
// what() returns. A number outside the table yields an empty string, which WhatOf then leaves out.
std::string StandardDescription(int32_t number) {
    switch (number) {
    case error::InvalidProcedureCall: return "Invalid procedure call or argument";
    case error::Overflow: return "Overflow";
    case error::SubscriptOutOfRange: return "Subscript out of range";
    case error::TypeMismatch: return "Type mismatch";
    case error::FileNotFound: return "File not found";
    case error::ObjectVariableNotSet: return "Object variable or With block variable not set";
    case error::InvalidUseOfNull: return "Invalid use of Null";
    case error::ObjectRequired: return "Object required";
    case error::CannotCreateObject: return "ActiveX component can't create object";
    case error::InvalidPropertyValue: return "Invalid property value";
    case error::MemberNotSupported: return "Object doesn't support this property or method";
    case error::WrongNumberOfArguments: return "Wrong number of arguments or invalid property assignment";
    case error::WriteRefused: return "The translation memory may not be written";
    case error::PresentationNotFound: return "Error Finding Presentation";
    default: return {};
    }
}

namespace {
// Error 6 from source "Pelorin" reads "automation error 6 (Pelorin): Overflow"; without a source
// the bracketed part is dropped.
std::string WhatOf(int32_t number, const std::string& source, const std::string& description) {
    std::string what = "automation error " + std::to_string(number);
    if (!source.empty()) what += " (" + source + ")";
    if (!description.empty()) what += ": " + description;
    return what;
}
}  // namespace

// The base class is initialised first, so WhatOf reads source and description before the members
// move them away. The emptiness test on description_ likewise comes before its own move.
// Reordering the fields in the class would not disturb this, but using either parameter after its
// move would.
Error::Error(int32_t number, std::string source, std::string description)
    : std::runtime_error(WhatOf(number, source, description.empty() ? StandardDescription(number) : description)),
      number_(number),
      source_(std::move(source)),
      description_(description.empty() ? StandardDescription(number) : std::move(description)) {}

}  // namespace automation
