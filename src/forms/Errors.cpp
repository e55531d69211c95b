// Raising the control model's automation errors.
#include "forms/Errors.h"

#include "automation/Error.h"

namespace forms {

void ThrowError(int32_t number, std::string description) {
    throw automation::Error(number, {}, std::move(description));
}

}  // namespace forms
