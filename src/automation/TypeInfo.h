// The member table of a class: the one place where a member's name, dispatch id, kind,
// parameters, hidden flag and help string live. Dispatch ids, once given, are never renumbered.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "automation/Guid.h"
#include "automation/Object.h"
#include "automation/Variant.h"

namespace automation {

struct ParamInfo {
    std::string name;
    std::string type;  // automation type name: String, Boolean, Long, Integer, Byte, Single, Double, Variant, Object, or an enumeration or interface name
    bool byRef = false;
    bool optional = false;
    Variant defaultValue;  // for an optional parameter that is left out
};

ParamInfo ByVal(std::string name, std::string type);
ParamInfo ByRef(std::string name, std::string type);
ParamInfo OptionalByVal(std::string name, std::string type, Variant defaultValue);
ParamInfo OptionalByRef(std::string name, std::string type, Variant defaultValue);

class Arguments;
using MemberHandler = std::function<Variant(Object& self, Arguments& args)>;

struct MemberInfo {
    std::string name;
    DispId id = 0;
    MemberKind kind = MemberKind::Method;
    std::vector<ParamInfo> params;  // a property put's value is its last parameter
    std::string resultType;         // empty: no result
    bool hidden = false;
    std::string help;
    MemberHandler handler;
};

const char* MemberKindName(MemberKind kind);  // "method", "propget", "propput", "propputref"

// Counts what keeps a library loaded: live objects of its classes and server locks.
struct ModuleCounter {
    int objects = 0;
    int locks = 0;
    bool CanUnload() const { return objects == 0 && locks == 0; }
};

class TypeInfo {
public:
    std::string name;           // class name, e.g. clsInCommunicate
    Guid clsid;
    bool creatable = true;      // whether clients may create it (the class factory serves it)
    std::string interfaceName;  // dispatch interface, e.g. _clsInCommunicate
    Guid iid;
    std::vector<MemberInfo> members;  // in interface order
    ModuleCounter* module = nullptr;

    const MemberInfo* Find(DispId id, MemberKind kind) const;
    std::optional<DispId> IdOf(std::string_view memberName) const;
};

// The arguments of one call, already matched to the member's parameters.
class Arguments {
public:
    Arguments(const MemberInfo& member, std::span<Variant> callerArgs);
    std::size_t size() const { return values_.size(); }
    // The argument variable: for a by-reference parameter the caller's own.
    Variant& operator[](std::size_t i) { return *values_.at(i); }
    std::string String(std::size_t i) { return (*this)[i].ToString(); }
    bool Bool(std::size_t i) { return (*this)[i].ToBool(); }
    uint8_t Byte(std::size_t i) { return (*this)[i].ToByte(); }
    int16_t Integer(std::size_t i) { return (*this)[i].ToInt16(); }
    int32_t Long(std::size_t i) { return (*this)[i].ToInt32(); }
    float Single(std::size_t i) { return (*this)[i].ToSingle(); }
    double Double(std::size_t i) { return (*this)[i].ToDouble(); }
    Ref<Object> ObjectRef(std::size_t i) { return (*this)[i].ToObject(); }

private:
    std::vector<Variant*> values_;
    std::vector<Variant> copies_;  // by-value arguments and defaults; reserved, never reallocated
};

// Builds the member table of class T, binding each member to a handler on T.
template <class T>
class ClassBuilder {
public:
    using Handler = std::function<Variant(T&, Arguments&)>;

    ClassBuilder(std::string className, std::string_view clsid, std::string interfaceName, std::string_view iid,
                 ModuleCounter* module = nullptr) {
        type_.name = std::move(className);
        type_.clsid = Guid::FromString(clsid);
        type_.interfaceName = std::move(interfaceName);
        type_.iid = Guid::FromString(iid);
        type_.module = module;
    }
    ClassBuilder& NotCreatable() {
        type_.creatable = false;
        return *this;
    }
    ClassBuilder& Method(std::string name, DispId id, std::vector<ParamInfo> params, std::string result, Handler h) {
        return Add(std::move(name), id, MemberKind::Method, std::move(params), std::move(result), std::move(h));
    }
    ClassBuilder& Get(std::string name, DispId id, std::string result, Handler h, std::vector<ParamInfo> params = {}) {
        return Add(std::move(name), id, MemberKind::PropertyGet, std::move(params), std::move(result), std::move(h));
    }
    ClassBuilder& Put(std::string name, DispId id, ParamInfo value, Handler h) {
        return Add(std::move(name), id, MemberKind::PropertyPut, {std::move(value)}, "", std::move(h));
    }
    ClassBuilder& PutRef(std::string name, DispId id, ParamInfo value, Handler h) {
        return Add(std::move(name), id, MemberKind::PropertyPutRef, {std::move(value)}, "", std::move(h));
    }
    // Flags for the member added last.
    ClassBuilder& Hidden() {
        type_.members.back().hidden = true;
        return *this;
    }
    ClassBuilder& Help(std::string text) {
        type_.members.back().help = std::move(text);
        return *this;
    }
    TypeInfo Build() { return std::move(type_); }

private:
    ClassBuilder& Add(std::string name, DispId id, MemberKind kind, std::vector<ParamInfo> params, std::string result,
                      Handler h) {
        MemberInfo m;
        m.name = std::move(name);
        m.id = id;
        m.kind = kind;
        m.params = std::move(params);
        m.resultType = std::move(result);
        m.handler = [h = std::move(h)](Object& self, Arguments& args) { return h(static_cast<T&>(self), args); };
        type_.members.push_back(std::move(m));
        return *this;
    }
    TypeInfo type_;
};

}  // namespace automation
