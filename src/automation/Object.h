// Object: the base of every automation object. Reference counted (the last release runs the
// class's teardown, then deletes it) and described by one TypeInfo, from which late binding
// by name (IdOfName), by dispatch id (Invoke) and the type-library listing all come.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "automation/Ref.h"
#include "automation/Variant.h"

namespace automation {

class TypeInfo;
using DispId = int32_t;
enum class MemberKind : uint8_t { Method, PropertyGet, PropertyPut, PropertyPutRef };

class Object {
public:
    explicit Object(const TypeInfo& type);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const TypeInfo& Type() const { return *type_; }

    uint32_t AddRef() const { return ++references_; }
    // The last release runs FinalRelease, then deletes the object.
    uint32_t Release() const;
    uint32_t ReferenceCount() const { return references_; }

    // Dispatch id of a member, names compared without regard to case; error 438 when unknown.
    DispId IdOfName(std::string_view name) const;
    // Calls a member. `args` are in declaration order; each is the caller's own variable, so
    // by-reference parameters write their results back into it. Optional parameters left out
    // take their defaults. Errors: 438 unknown member, 450 wrong number of arguments.
    Variant Invoke(DispId id, MemberKind kind, std::span<Variant> args = {});

protected:
    // The class's teardown. Runs once, with the object still whole; exceptions are swallowed
    // because nobody is there to receive them.
    virtual void FinalRelease() {}

private:
    const TypeInfo* type_;
    mutable uint32_t references_ = 0;
};

// Creates an object of class T; the returned reference is its first.
template <class T, class... Args>
Ref<T> New(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// Late binding by name, as an automation client without the type library calls.
Variant CallByName(Object& object, std::string_view name, MemberKind kind, std::vector<Variant> args = {});
Variant GetProperty(Object& object, std::string_view name, std::vector<Variant> args = {});
void PutProperty(Object& object, std::string_view name, Variant value);
Variant CallMethod(Object& object, std::string_view name, std::vector<Variant> args = {});

// Error 91 when `ref` is Nothing; otherwise the object.
Object& Require(const Ref<Object>& ref);
[[noreturn]] void ThrowObjectVariableNotSet();
template <class T>
T& Require(const Ref<T>& ref) {
    if (!ref) ThrowObjectVariableNotSet();
    return *ref;
}

}  // namespace automation
