// Walking the style chain level by level.
#include "powerpoint/pptx/TextStyles.h"

#include <string>

#include "powerpoint/pptx/Namespaces.h"

namespace powerpoint::pptx {

// Absent styles add no layer. A layer with a null part therefore comes only from AddFixed, which
// At relies on to tell the two kinds apart.
void StyleChain::AddListStyle(const XmlPart* part, pugi::xml_node style) {
    if (part != nullptr && style) layers_.push_back(Layer{part, style, {}});
}

void StyleChain::AddFixed(RunProperties properties) { layers_.push_back(Layer{nullptr, {}, std::move(properties)}); }

// Layers stand nearest first, so the new one leads; this chain itself is unchanged.
StyleChain StyleChain::After(const XmlPart* part, pugi::xml_node front) const {
    StyleChain chain;
    chain.AddListStyle(part, front);
    chain.layers_.insert(chain.layers_.end(), layers_.begin(), layers_.end());
    return chain;
}

RunProperties StyleChain::At(int level) const {
    // Level 0 reads lvl1pPr and level 8 lvl9pPr; anything outside 0 to 8 falls back to lvl1pPr.
    const std::string levelName = "lvl" + std::to_string(level < 0 || level > 8 ? 1 : level + 1) + "pPr";
    RunProperties result;
    for (const Layer& layer : layers_) {
        if (layer.part == nullptr) {
            result.Inherit(layer.fixed);
            continue;
        }
        pugi::xml_node paragraph = layer.part->Child(layer.style, ns::kDrawing, levelName);
        // Each layer only fills what nearer ones left open, so the order of these reads decides
        // which value wins.
        if (paragraph) result.Inherit(RunProperties::Read(*layer.part, layer.part->Child(paragraph, ns::kDrawing, "defRPr")));
        // A list style's default paragraph properties stand below its levels.
        pugi::xml_node defaults = layer.part->Child(layer.style, ns::kDrawing, "defPPr");
        if (defaults) result.Inherit(RunProperties::Read(*layer.part, layer.part->Child(defaults, ns::kDrawing, "defRPr")));
    }
    return result;
}

}  // namespace powerpoint::pptx
