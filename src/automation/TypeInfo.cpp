// Member lookup and argument matching.
#include "automation/TypeInfo.h"

#include "automation/Error.h"
#include "automation/Utf8.h"

namespace automation {

// Describes parameters, looks members up and matches a call's arguments to them. Late binding goes
// from IdOf, which turns a name into a dispatch id, to Find, which picks the entry for that id and
// kind, and then to Arguments, which gives the handler one Variant pointer per parameter.
ParamInfo ByVal(std::string name, std::string type) { return {std::move(name), std::move(type), false, false, {}}; }
ParamInfo ByRef(std::string name, std::string type) { return {std::move(name), std::move(type), true, false, {}}; }
ParamInfo OptionalByVal(std::string name, std::string type, Variant defaultValue) {
    return {std::move(name), std::move(type), false, true, std::move(defaultValue)};
}
ParamInfo OptionalByRef(std::string name, std::string type, Variant defaultValue) {
    return {std::move(name), std::move(type), true, true, std::move(defaultValue)};
}

const char* MemberKindName(MemberKind kind) {
    switch (kind) {
    case MemberKind::Method: return "method";
    case MemberKind::PropertyGet: return "propget";
    case MemberKind::PropertyPut: return "propput";
    case MemberKind::PropertyPutRef: return "propputref";
    }
    return "?";
}

// Matches the kind exactly; Object::Invoke relies on the null result to try its fallback kinds.
const MemberInfo* TypeInfo::Find(DispId id, MemberKind kind) const {
    for (const MemberInfo& m : members) {
        if (m.id == id && m.kind == kind) return &m;
    }
    return nullptr;
}

std::optional<DispId> TypeInfo::IdOf(std::string_view memberName) const {
    for (const MemberInfo& m : members) {
        // The first entry with the name decides, so the get and put entries of one property need
        // the same id.
        if (EqualsNoCase(m.name, memberName)) return m.id;
    }
    return std::nullopt;
}

Arguments::Arguments(const MemberInfo& member, std::span<Variant> callerArgs) {
    if (callerArgs.size() > member.params.size()) throw Error(error::WrongNumberOfArguments);
    // values_ points into copies_, so a reallocation would leave dangling pointers; a parameter
    // adds at most one copy, so this capacity is enough.
    copies_.reserve(member.params.size());
    values_.reserve(member.params.size());
    // With parameters ByVal a, ByRef b, Optional c and two arguments, copies_ receives a and the
    // default of c, and values_ becomes &copies_[0], &callerArgs[1], &copies_[1].
    for (std::size_t i = 0; i < member.params.size(); ++i) {
        const ParamInfo& param = member.params[i];
        if (i < callerArgs.size()) {
            if (param.byRef) {
                values_.push_back(&callerArgs[i]);
            } else {
                copies_.push_back(callerArgs[i]);
                values_.push_back(&copies_.back());
            }
        } else if (param.optional) {
            copies_.push_back(param.defaultValue);
            values_.push_back(&copies_.back());
        } else {
            throw Error(error::WrongNumberOfArguments);
        }
    }
}

}  // namespace automation
