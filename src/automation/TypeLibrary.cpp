// Rendering of a type library as text and JSON.
#include "automation/TypeLibrary.h"

#include <cstdio>
#include <sstream>

#include "automation/Json.h"

namespace automation {

// Renders a library's enumerations and classes as JSON or as readable text. AddEnum stores the
// enumeration itself, but AddClass keeps just a pointer, so a registered TypeInfo must stay in
// place and outlive the library. Both renderings walk the same lists in the order of registration
// and leave them unchanged. The text form also shows the defaults of optional parameters, which
// the JSON leaves out. A malformed guid makes the constructor throw through Guid::FromString.
TypeLibrary::TypeLibrary(std::string name, std::string_view guid, uint32_t lcid)
    : name_(std::move(name)), guid_(Guid::FromString(guid)), lcid_(lcid) {}

namespace {
// Spelled out because a stream prints a bool as 1 or 0 by default, which JSON would read as a
// number.
const char* Bool(bool b) { return b ? "true" : "false"; }
}  // namespace

std::string TypeLibrary::ToJson() const {
    std::ostringstream out;
    out << "{\"library\":{\"name\":" << JsonQuote(name_) << ",\"guid\":" << JsonQuote(guid_.ToString())
        << ",\"lcid\":" << lcid_ << "},\"enums\":[";
    for (std::size_t e = 0; e < enums_.size(); ++e) {
        // The comma goes in front of every element but the first, so empty and one-element lists
        // need no special case.
        out << (e ? "," : "") << "{\"name\":" << JsonQuote(enums_[e].name) << ",\"values\":[";
        for (std::size_t v = 0; v < enums_[e].values.size(); ++v) {
            out << (v ? "," : "") << "{\"name\":" << JsonQuote(enums_[e].values[v].first)
                << ",\"value\":" << enums_[e].values[v].second << "}";
        }
        out << "]}";
    }
    out << "],\"classes\":[";
    for (std::size_t c = 0; c < classes_.size(); ++c) {
        const TypeInfo& type = *classes_[c];
        out << (c ? "," : "") << "{\"name\":" << JsonQuote(type.name) << ",\"clsid\":" << JsonQuote(type.clsid.ToString())
            << ",\"creatable\":" << Bool(type.creatable) << ",\"interface\":{\"name\":" << JsonQuote(type.interfaceName)
            << ",\"iid\":" << JsonQuote(type.iid.ToString()) << ",\"members\":[";
        for (std::size_t m = 0; m < type.members.size(); ++m) {
            const MemberInfo& member = type.members[m];
            out << (m ? "," : "") << "{\"name\":" << JsonQuote(member.name) << ",\"dispid\":" << member.id
                << ",\"kind\":" << JsonQuote(MemberKindName(member.kind)) << ",\"params\":[";
            for (std::size_t p = 0; p < member.params.size(); ++p) {
                const ParamInfo& param = member.params[p];
                out << (p ? "," : "") << "{\"name\":" << JsonQuote(param.name) << ",\"type\":" << JsonQuote(param.type)
                    << ",\"byref\":" << Bool(param.byRef) << ",\"optional\":" << Bool(param.optional) << "}";
            }
            // An empty result type is still written, as "", so the key is present for property
            // puts as well.
            out << "],\"result\":" << JsonQuote(member.resultType) << ",\"hidden\":" << Bool(member.hidden)
                << ",\"help\":" << JsonQuote(member.help) << "}";
        }
        // Closes the members array, the interface object and the class object, in that order.
        out << "]}}";
    }
    out << "]}";
    return out.str();
}

std::string TypeLibrary::ToText() const {
    std::ostringstream out;
    out << "library " << name_ << " " << guid_.ToString() << " lcid " << lcid_ << "\n";
    for (const EnumInfo& e : enums_) {
        out << "\nenum " << e.name << "\n";
        for (const auto& [name, value] : e.values) out << "    " << name << " = " << value << "\n";
    }
    for (const TypeInfo* type : classes_) {
        out << "\nclass " << type->name << " " << type->clsid.ToString() << (type->creatable ? "" : " (not creatable)")
            << "\n  interface " << type->interfaceName << " " << type->iid.ToString() << "\n";
        for (const MemberInfo& m : type->members) {
            char id[16];
            // A negative id prints as its 32-bit two's complement: -4 appears as 0xFFFFFFFC here
            // but as -4 in the JSON. The result takes 10 characters and a terminator, within the
            // 16.
            std::snprintf(id, sizeof id, "0x%08X", static_cast<unsigned>(m.id));
            out << "    [" << id << "] " << MemberKindName(m.kind) << " " << m.name << "(";
            for (std::size_t p = 0; p < m.params.size(); ++p) {
                const ParamInfo& param = m.params[p];
                out << (p ? ", " : "") << (param.optional ? "Optional " : "") << (param.byRef ? "ByRef " : "ByVal ")
                    << param.name << " As " << param.type;
                // An Empty default is left out because it would print nothing after the equals
                // sign. Other defaults must be convertible to text, as ToString throws for Null
                // and arrays.
                if (param.optional && !param.defaultValue.IsEmpty()) out << " = " << param.defaultValue.ToString();
            }
            out << ")";
            if (!m.resultType.empty()) out << " As " << m.resultType;
            if (m.hidden) out << " [hidden]";
            if (!m.help.empty()) out << " \"" << m.help << "\"";
            out << "\n";
        }
    }
    return out.str();
}

}  // namespace automation
