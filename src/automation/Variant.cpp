// Variant storage and the automation conversion rules.
#include "automation/Variant.h"

#include <cfloat>
#include <cmath>

#include "automation/Conversions.h"
#include "automation/Error.h"
#include "automation/Object.h"
#include "automation/TypeInfo.h"
#include "automation/Utf8.h"

namespace automation {

Variant::Variant() = default;
Variant::Variant(bool value) : value_(value) {}
Variant::Variant(uint8_t value) : value_(value) {}
Variant::Variant(int16_t value) : value_(value) {}
Variant::Variant(int32_t value) : value_(value) {}
Variant::Variant(float value) : value_(value) {}
Variant::Variant(double value) : value_(value) {}
Variant::Variant(std::string value) : value_(std::move(value)) {}
// Without this overload a string literal would convert to bool, which C++ prefers to building a
// std::string. A null pointer becomes an empty string.
Variant::Variant(const char* value) : value_(std::string(value ? value : "")) {}
Variant::Variant(Ref<Object> value) : value_(std::move(value)) {}
// Copies of the Variant share this one array; its elements are const, so one holder cannot change
// them under another.
Variant::Variant(std::vector<Variant> array) : value_(std::make_shared<const std::vector<Variant>>(std::move(array))) {}
Variant::Variant(const Variant&) = default;
Variant::Variant(Variant&&) noexcept = default;
Variant& Variant::operator=(const Variant&) = default;
Variant& Variant::operator=(Variant&&) noexcept = default;
Variant::~Variant() = default;

Variant Variant::Null() {
    Variant v;
    v.value_ = NullTag{};
    return v;
}

// Still of type Object, just without a reference, and so distinct from both Empty and Null.
Variant Variant::Nothing() { return Variant(Ref<Object>()); }

// Relies on the alternatives of value_ standing in the same order as the enumerators of VarType; a
// change to one needs the same change to the other.
VarType Variant::Type() const { return static_cast<VarType>(value_.index()); }

bool Variant::IsNumeric() const {
    switch (Type()) {
    case VarType::Boolean:
    case VarType::Byte:
    case VarType::Integer:
    case VarType::Long:
    case VarType::Single:
    case VarType::Double: return true;
    default: return false;
    }
}

namespace {

// The value of an object's default member (dispatch id 0), as automation converts objects.
Variant DefaultValueOf(const Ref<Object>& object) {
    if (!object) throw Error(error::ObjectVariableNotSet);
    // Checked before the call because Invoke would fall back to a method with id 0, or report
    // MemberNotSupported instead of a type mismatch.
    if (!object->Type().Find(0, MemberKind::PropertyGet)) throw Error(error::TypeMismatch);
    return object->Invoke(0, MemberKind::PropertyGet);
}

// Ignores case and surrounding spaces, so " true " matches; `value` is left untouched when the
// result is false.
bool TrueFalseWord(const std::string& s, bool& value) {
    std::string_view t = s;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (EqualsNoCase(t, "True")) {
        value = true;
        return true;
    }
    if (EqualsNoCase(t, "False")) {
        value = false;
        return true;
    }
    return false;
}

}  // namespace

double Variant::ToDouble() const {
    switch (Type()) {
    case VarType::Empty: return 0;
    case VarType::Null: throw Error(error::InvalidUseOfNull);
    // Automation's True is -1, all bits set as a signed integer; the word "True" in a string
    // converts the same way below.
    case VarType::Boolean: return std::get<bool>(value_) ? -1 : 0;
    case VarType::Byte: return std::get<uint8_t>(value_);
    case VarType::Integer: return std::get<int16_t>(value_);
    case VarType::Long: return std::get<int32_t>(value_);
    case VarType::Single: return std::get<float>(value_);
    case VarType::Double: return std::get<double>(value_);
    case VarType::String: {
        bool word = false;
        if (TrueFalseWord(std::get<std::string>(value_), word)) return word ? -1 : 0;
        return LeadingNumber(std::get<std::string>(value_));
    }
    // The default member may itself yield an object, so this recurses until it reaches a plain
    // value or an error.
    case VarType::Object: return DefaultValueOf(std::get<Ref<Object>>(value_)).ToDouble();
    case VarType::Array: throw Error(error::TypeMismatch);
    }
    throw Error(error::TypeMismatch);
}

bool Variant::ToBool() const {
    switch (Type()) {
    case VarType::Boolean: return std::get<bool>(value_);
    case VarType::String: {
        const auto& s = std::get<std::string>(value_);
        bool word = false;
        if (TrueFalseWord(s, word)) return word;
        // Text that is neither a truth word nor a number has no truth value.
        if (!IsWholeNumberText(s)) throw Error(error::TypeMismatch);
        return LeadingNumber(s) != 0;
    }
    case VarType::Object: return DefaultValueOf(std::get<Ref<Object>>(value_)).ToBool();
    default: return ToDouble() != 0;
    }
}

uint8_t Variant::ToByte() const { return RoundToByte(ToDouble()); }

int16_t Variant::ToInt16() const {
    if (Type() == VarType::Integer) return std::get<int16_t>(value_);
    return RoundToInt16(ToDouble());
}

int32_t Variant::ToInt32() const {
    if (Type() == VarType::Long) return std::get<int32_t>(value_);
    return RoundToInt32(ToDouble());
}

float Variant::ToSingle() const {
    if (Type() == VarType::Single) return std::get<float>(value_);
    const double d = ToDouble();
    // The check comes before the cast because converting a finite double outside float's range is
    // undefined. Infinities and NaN pass through.
    if (std::isfinite(d) && std::fabs(d) > FLT_MAX) throw Error(error::Overflow);
    return static_cast<float>(d);
}

std::string Variant::ToString() const {
    switch (Type()) {
    case VarType::Empty: return {};
    case VarType::Null: throw Error(error::InvalidUseOfNull);
    case VarType::Boolean: return std::get<bool>(value_) ? "True" : "False";
    case VarType::Byte: return NumberText(static_cast<int64_t>(std::get<uint8_t>(value_)));
    case VarType::Integer: return NumberText(static_cast<int64_t>(std::get<int16_t>(value_)));
    case VarType::Long: return NumberText(static_cast<int64_t>(std::get<int32_t>(value_)));
    case VarType::Single: return SingleText(std::get<float>(value_));
    case VarType::Double: return NumberText(std::get<double>(value_));
    case VarType::String: return std::get<std::string>(value_);
    case VarType::Object: return DefaultValueOf(std::get<Ref<Object>>(value_)).ToString();
    case VarType::Array: throw Error(error::TypeMismatch);
    }
    throw Error(error::TypeMismatch);
}

Ref<Object> Variant::ToObject() const {
    // The default member is not consulted here, and Nothing passes as a null reference, so callers
    // must test the result or use Require.
    if (Type() != VarType::Object) throw Error(error::ObjectRequired);
    return std::get<Ref<Object>>(value_);
}

const std::vector<Variant>& Variant::ToArray() const {
    if (Type() != VarType::Array) throw Error(error::TypeMismatch);
    // The reference points into the shared array and stays valid while a Variant still holds that
    // array.
    return *std::get<Array>(value_);
}

bool operator==(const Variant& a, const Variant& b) {
    // No conversion takes place: an Integer 1 and a Long 1 are unequal.
    if (a.Type() != b.Type()) return false;
    // Arrays sit behind a shared pointer, so comparing value_ would compare addresses; this
    // compares element by element, nested arrays included.
    if (a.Type() == VarType::Array) return a.ToArray() == b.ToArray();
    return a.value_ == b.value_;
}

}  // namespace automation
