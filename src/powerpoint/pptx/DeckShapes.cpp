// Shape element helpers.
#include "powerpoint/pptx/DeckShapes.h"

#include <string_view>

#include "powerpoint/pptx/Namespaces.h"

namespace powerpoint::pptx {

// Finds a shape's non-visual properties by pattern, not by shape kind: the first child element in
// the presentation namespace whose local name starts with "nv", whatever prefix the file uses.
pugi::xml_node NonVisualOf(const XmlPart& part, pugi::xml_node shape) {
    for (pugi::xml_node child : shape.children()) {
        if (child.type() != pugi::node_element) continue;
        const std::string_view name = child.name();
        const std::size_t colon = name.find(':');
        const std::string_view local = colon == std::string_view::npos ? name : name.substr(colon + 1);
        if (local.substr(0, 2) == "nv" && part.UriOf(child, name) == ns::kPresentation) return child;
    }
    return {};
}

// A shape with no such child passes an empty node on to Child.
pugi::xml_node ApplicationPropertiesOf(const XmlPart& part, pugi::xml_node shape) {
    return part.Child(NonVisualOf(part, shape), ns::kPresentation, "nvPr");
}

}  // namespace powerpoint::pptx
