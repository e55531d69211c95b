// Variant: the value type of automation calls. Conversions follow the automation rules the
// system relies on: Boolean true is -1 as a number, text becomes a number by its leading
// number, numbers become whole numbers by rounding halves to even, error 6 (overflow) when
// out of range and error 13 (type mismatch) where no conversion exists.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "automation/Ref.h"

namespace automation {

enum class VarType : uint8_t { Empty, Null, Boolean, Byte, Integer, Long, Single, Double, String, Object, Array };

class Variant {
public:
    Variant();
    Variant(bool value);
    Variant(uint8_t value);
    Variant(int16_t value);
    Variant(int32_t value);
    Variant(float value);
    Variant(double value);
    Variant(std::string value);
    Variant(const char* value);
    Variant(Ref<Object> value);
    Variant(std::vector<Variant> array);
    static Variant Null();
    static Variant Nothing();  // an object variable that refers to no object

    Variant(const Variant&);
    Variant(Variant&&) noexcept;
    Variant& operator=(const Variant&);
    Variant& operator=(Variant&&) noexcept;
    ~Variant();

    VarType Type() const;
    bool IsEmpty() const { return Type() == VarType::Empty; }
    bool IsNull() const { return Type() == VarType::Null; }
    bool IsObject() const { return Type() == VarType::Object; }
    bool IsNumeric() const;

    bool ToBool() const;
    uint8_t ToByte() const;
    int16_t ToInt16() const;
    int32_t ToInt32() const;
    float ToSingle() const;
    double ToDouble() const;
    // Numbers as decimal text with "." (Single to seven significant digits), Booleans as
    // "True"/"False", Empty as "".
    std::string ToString() const;
    // Error 424 (object required) unless the variant holds an object variable; Nothing gives null.
    Ref<Object> ToObject() const;
    const std::vector<Variant>& ToArray() const;

    // Same type and same value.
    friend bool operator==(const Variant& a, const Variant& b);

private:
    struct NullTag {
        friend bool operator==(NullTag, NullTag) { return true; }
    };
    using Array = std::shared_ptr<const std::vector<Variant>>;
    std::variant<std::monostate, NullTag, bool, uint8_t, int16_t, int32_t, float, double, std::string, Ref<Object>,
                 Array>
        value_;
};

}  // namespace automation
