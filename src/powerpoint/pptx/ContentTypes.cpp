// Reading and extending the content-types part.
#include "powerpoint/pptx/ContentTypes.h"

#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PartName.h"

namespace powerpoint::pptx {

// Keeps the XML part and two lookup maps side by side: the constructor fills the maps from the
// root's children, and TypeOf answers from them alone, a part's own override going before the
// default for its extension. AddOverride therefore has to change both the XML and the map. Part
// names go through PartKey when stored and when looked up.
ContentTypes::ContentTypes(std::unique_ptr<XmlPart> xml) : xml_(std::move(xml)) {
    for (pugi::xml_node node : xml_->Root().children()) {
        if (xml_->Is(node, ns::kContentTypes, "Default")) {
            defaults_[PartKey(node.attribute("Extension").value())] = node.attribute("ContentType").value();
        } else if (xml_->Is(node, ns::kContentTypes, "Override")) {
            overrides_[PartKey(node.attribute("PartName").value())] = node.attribute("ContentType").value();
        }
    }
}

std::string ContentTypes::TypeOf(std::string_view partName) const {
    if (auto it = overrides_.find(PartKey(partName)); it != overrides_.end()) return it->second;
    if (auto it = defaults_.find(ExtensionOf(partName)); it != defaults_.end()) return it->second;
    return {};
}

// Marks the part changed. The XML gets the name as given, while the map gets its key, so TypeOf
// finds the new type at once.
void ContentTypes::AddOverride(std::string_view partName, std::string_view type) {
    pugi::xml_node node = xml_->Root().append_child(xml_->QualifiedName(ns::kContentTypes, "Override", "ct").c_str());
    node.append_attribute("PartName").set_value(std::string(partName).c_str());
    node.append_attribute("ContentType").set_value(std::string(type).c_str());
    overrides_[PartKey(partName)] = std::string(type);
    xml_->MarkChanged();
}

}  // namespace powerpoint::pptx
