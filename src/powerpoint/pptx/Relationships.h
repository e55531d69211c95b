// The relationships of one part (its ".rels" part): which parts it refers to, by id and type.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

struct Relationship {
    std::string id;
    std::string type;
    std::string target;      // as written
    std::string targetPart;  // the resolved part name; empty for external targets
    bool external = false;
};

class Relationships {
public:
    // `source` is the part whose relationships these are ("/" for the package). `xml` is null
    // when the part has no relationships part. Throws PackageError for a relationship without
    // an id, type or target, a repeated id, or an internal target that climbs out of the package.
    Relationships(std::string source, std::unique_ptr<XmlPart> xml);

    const std::vector<Relationship>& All() const { return relationships_; }
    const Relationship* ById(std::string_view id) const;
    const Relationship* FirstOfType(std::string_view type) const;
    std::vector<const Relationship*> OfType(std::string_view type) const;

    // Removes a relationship; nothing when there is none of that id.
    void Remove(std::string_view id);
    // Adds an internal relationship and answers its new id.
    std::string Add(std::string_view type, std::string_view targetPart);
    // Adds a relationship to an address outside the package and answers its new id.
    std::string AddExternal(std::string_view type, std::string_view target);
    // The relationships part as it is to be written (created when there was none).
    XmlPart& Xml();
    bool Changed() const { return xml_ && xml_->Changed(); }

private:
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>()(id); }
    };
    void IndexIds();
    std::string FreeId() const;
    std::string Append(Relationship relationship);

    std::string source_;
    std::unique_ptr<XmlPart> xml_;
    std::vector<Relationship> relationships_;
    // id -> place in relationships_: a presentation with thousands of slides looks each up.
    std::unordered_map<std::string, std::size_t, IdHash, std::equal_to<>> byId_;
};

}  // namespace powerpoint::pptx
