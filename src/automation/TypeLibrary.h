// A type library: the description of an automation library (its enumerations and classes,
// each class with its interface and members in interface order), derived from the classes'
// member tables. Printed as readable text or as JSON for tools and checks.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "automation/Guid.h"
#include "automation/TypeInfo.h"

namespace automation {

struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int32_t>> values;
};

class TypeLibrary {
public:
    TypeLibrary(std::string name, std::string_view guid, uint32_t lcid);

    void AddEnum(EnumInfo info) { enums_.push_back(std::move(info)); }
    void AddClass(const TypeInfo& type) { classes_.push_back(&type); }

    const std::string& name() const { return name_; }
    const Guid& guid() const { return guid_; }
    uint32_t lcid() const { return lcid_; }
    const std::vector<EnumInfo>& enums() const { return enums_; }
    const std::vector<const TypeInfo*>& classes() const { return classes_; }
    // The class's programmatic identifier: library name, a dot, class name.
    std::string ProgIdOf(const TypeInfo& type) const { return name_ + "." + type.name; }

    // {"library":{"name","guid","lcid"},"enums":[{"name","values":[{"name","value"}]}],
    //  "classes":[{"name","clsid","creatable","interface":{"name","iid","members":[{"name",
    //  "dispid","kind","params":[{"name","type","byref","optional"}],"hidden","help"}]}}]}
    std::string ToJson() const;
    std::string ToText() const;

private:
    std::string name_;
    Guid guid_;
    uint32_t lcid_;
    std::vector<EnumInfo> enums_;
    std::vector<const TypeInfo*> classes_;
};

}  // namespace automation
