// Reading and extending a relationships part.
#include "powerpoint/pptx/Relationships.h"

#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"
#include "powerpoint/pptx/PartName.h"

namespace powerpoint::pptx {

// Keeps the relationships of one part in two forms: the XML that gets written, and a list with an
// index from id to position that answers look-ups. The constructor fills the list from the XML and
// throws on missing fields, repeated ids and internal targets that cannot be resolved. Append and
// Remove change both forms together, which any new editing method must do too. The XML is null for
// a part without relationships until Xml creates it. Look-ups return pointers into the list, so
// adding or removing a relationship can invalidate them.
Relationships::Relationships(std::string source, std::unique_ptr<XmlPart> xml) : source_(std::move(source)), xml_(std::move(xml)) {
    if (!xml_) return;
    for (pugi::xml_node node : xml_->Root().children()) {
        if (!xml_->Is(node, ns::kPackageRelationships, "Relationship")) continue;
        Relationship relationship;
        relationship.id = node.attribute("Id").value();
        relationship.type = node.attribute("Type").value();
        relationship.target = node.attribute("Target").value();
        relationship.external = std::string_view(node.attribute("TargetMode").value()) == "External";
        if (relationship.id.empty() || relationship.type.empty() || relationship.target.empty()) {
            throw PackageError("the part " + xml_->PartName() + " has a relationship without an id, type or target");
        }
        // The size before push_back is the position this relationship will get, so the index entry
        // is right once it is appended below.
        if (!byId_.emplace(relationship.id, relationships_.size()).second) {
            throw PackageError("the part " + xml_->PartName() + " has two relationships with the id " + relationship.id);
        }
        // External targets, such as web addresses, are no part names; they stay unresolved and
        // targetPart stays empty.
        if (!relationship.external) {
            const auto part = ResolveTarget(source_, relationship.target);
            if (!part) {
                throw PackageError("the relationship " + relationship.id + " of " + source_ + " names \"" + relationship.target +
                                   "\", which climbs out of the package");
            }
            relationship.targetPart = *part;
        }
        relationships_.push_back(std::move(relationship));
    }
}

const Relationship* Relationships::ById(std::string_view id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &relationships_[it->second];
}

// Needed after a removal because later positions shift: with rId1, rId2 and rId3 at 0, 1 and 2,
// removing rId2 moves rId3 to 1, while the old index would still say 2.
void Relationships::IndexIds() {
    byId_.clear();
    for (std::size_t at = 0; at < relationships_.size(); ++at) byId_.emplace(relationships_[at].id, at);
}

// Goes by list order, which is the order in the file followed by relationships added since. Null
// when there is none of the type.
const Relationship* Relationships::FirstOfType(std::string_view type) const {
    for (const Relationship& relationship : relationships_) {
        if (relationship.type == type) return &relationship;
    }
    return nullptr;
}

std::vector<const Relationship*> Relationships::OfType(std::string_view type) const {
    std::vector<const Relationship*> found;
    for (const Relationship& relationship : relationships_) {
        if (relationship.type == type) found.push_back(&relationship);
    }
    return found;
}

void Relationships::Remove(std::string_view id) {
    // Without XML the list is empty too. Going on through Xml() would create a relationships part
    // just to remove nothing.
    if (!xml_) return;
    for (pugi::xml_node node : xml_->Root().children()) {
        if (xml_->Is(node, ns::kPackageRelationships, "Relationship") && std::string_view(node.attribute("Id").value()) == id) {
            xml_->Root().remove_child(node);
            xml_->MarkChanged();
            // Has to leave the loop here, as the iteration cannot go on from a node that was just
            // removed. Ids are unique, so there is no second match to look for.
            break;
        }
    }
    if (std::erase_if(relationships_, [&](const Relationship& relationship) { return relationship.id == id; }) != 0) IndexIds();
}

XmlPart& Relationships::Xml() {
    if (!xml_) {
        xml_ = std::make_unique<XmlPart>(RelationshipsPartOf(source_),
                                         "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                                         "<Relationships xmlns=\"" + std::string(ns::kPackageRelationships) + "\"/>");
        // Marks the fresh part as changed so that Package::Write includes it, since no stored
        // entry exists to copy.
        xml_->MarkChanged();
    }
    return *xml_;
}

std::string Relationships::Add(std::string_view type, std::string_view targetPart) {
    // RelativeTarget works from the folder of a source part. The package itself has no part name,
    // so "/x" stands in as a part in the root folder, and "/ppt/presentation.xml" becomes
    // "ppt/presentation.xml".
    return Append(Relationship{FreeId(), std::string(type), RelativeTarget(source_ == "/" ? "/x" : source_, targetPart),
                               std::string(targetPart), false});
}

std::string Relationships::AddExternal(std::string_view type, std::string_view target) {
    return Append(Relationship{FreeId(), std::string(type), std::string(target), {}, true});
}

std::string Relationships::FreeId() const {
    // Starts after the count, which is usually free at once, and goes up past ids in use: with
    // rId1 and rId3 the count is 2, rId3 is taken, and the answer is rId4. Gaps such as rId2 are
    // not filled.
    for (int n = static_cast<int>(relationships_.size()) + 1;; ++n) {
        std::string id = "rId" + std::to_string(n);
        if (ById(id) == nullptr) return id;
    }
}

std::string Relationships::Append(Relationship relationship) {
    XmlPart& xml = Xml();
    pugi::xml_node node = xml.Root().append_child(xml.QualifiedName(ns::kPackageRelationships, "Relationship", "r").c_str());
    node.append_attribute("Id").set_value(relationship.id.c_str());
    node.append_attribute("Type").set_value(relationship.type.c_str());
    node.append_attribute("Target").set_value(relationship.target.c_str());
    if (relationship.external) node.append_attribute("TargetMode").set_value("External");
    xml.MarkChanged();
    // Copied before the move below empties the relationship, as callers need the id to refer to
    // it.
    std::string id = relationship.id;
    // Must come before push_back, while size() is still the new relationship's position.
    byId_.emplace(relationship.id, relationships_.size());
    relationships_.push_back(std::move(relationship));
    return id;
}

}  // namespace powerpoint::pptx
