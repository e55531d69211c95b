// Walking the style chain level by level.
#include "powerpoint/pptx/TextStyles.h"

#include <string>

#include "powerpoint/pptx/Namespaces.h"

namespace powerpoint::pptx {

// A missing part or style adds no layer, so the result of a failed look-up can be passed in
// unchecked. Every list-style layer ends up with a non-null levels pointer, which LevelOf relies
// on.
void StyleChain::AddListStyle(const XmlPart* part, pugi::xml_node style, std::shared_ptr<Levels> levels) {
    if (part == nullptr || !style) return;
    layers_.push_back(Layer{part, style, {}, levels ? std::move(levels) : std::make_shared<Levels>()});
}

void StyleChain::AddFixed(RunProperties properties) { layers_.push_back(Layer{nullptr, {}, std::move(properties), nullptr}); }

// The copied layers keep their levels pointers, so a level worked out through this chain or the
// new one serves both.
StyleChain StyleChain::After(const XmlPart* part, pugi::xml_node front) const {
    StyleChain chain;
    chain.AddListStyle(part, front);
    chain.layers_.insert(chain.layers_.end(), layers_.begin(), layers_.end());
    return chain;
}

// Fills the layer's shared cache on first use. The level's own properties are taken before the
// style's defaults because what is inherited first takes precedence.
const RunProperties& StyleChain::LevelOf(const Layer& layer, std::size_t level) {
    std::optional<RunProperties>& known = layer.levels->at[level];
    if (known) return *known;
    const XmlPart& part = *layer.part;
    RunProperties properties;
    if (pugi::xml_node paragraph = part.Child(layer.style, ns::kDrawing, "lvl" + std::to_string(level + 1) + "pPr")) {
        properties.Inherit(RunProperties::Read(part, part.Child(paragraph, ns::kDrawing, "defRPr")));
    }
    // A list style's default paragraph properties stand below its levels.
    if (pugi::xml_node defaults = part.Child(layer.style, ns::kDrawing, "defPPr")) {
        properties.Inherit(RunProperties::Read(part, part.Child(defaults, ns::kDrawing, "defRPr")));
    }
    known = std::move(properties);
    return *known;
}

RunProperties StyleChain::At(int level) const {
    // Levels outside 0 to 8 read as the first one: 9 gives index 0, and the heading lvl1pPr.
    const std::size_t index = level < 0 || level > 8 ? 0 : static_cast<std::size_t>(level);
    RunProperties result;
    // A null part marks a layer added by AddFixed, which has no levels to look in. Layers run from
    // nearest to farthest, so their order decides which one wins.
    for (const Layer& layer : layers_) result.Inherit(layer.part == nullptr ? layer.fixed : LevelOf(layer, index));
    return result;
}

}  // namespace powerpoint::pptx
