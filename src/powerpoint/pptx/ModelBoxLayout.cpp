// A shape's text layout read from its DrawingML text body (a:bodyPr, each paragraph's a:pPr)
// and, for a placeholder, what its layout's and master's placeholders and the master's text
// styles pass on: each setting from the nearest body or list style that states it.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "powerpoint/BoxLayout.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PptxOrigins.h"

namespace powerpoint {
namespace {

using pptx::ns::kDrawing;
using pptx::ns::kPresentation;

constexpr double kEmuPerPoint = 12700.0;
constexpr double kPercentUnit = 100000.0;  // DrawingML percentages are thousandths of a percent
constexpr double kPointUnit = 100.0;       // a:spcPts is in hundredths of a point
constexpr int kLevels = 9;

// A text body and its list style, nearest first.
struct Source {
    const pptx::XmlPart* part = nullptr;
    pugi::xml_node bodyProperties;  // a:bodyPr; may be empty
    pugi::xml_node listStyle;       // may be empty
};

double Number(const pugi::xml_attribute& attribute, double fallback) {
    if (!attribute) return fallback;
    char* end = nullptr;
    const double value = std::strtod(attribute.value(), &end);
    return end != attribute.value() ? value : fallback;
}

// The nearest source's value of a body attribute, in points from EMU.
double BodyLength(const std::vector<Source>& sources, const char* name, double fallbackPoints) {
    for (const Source& source : sources) {
        if (const pugi::xml_attribute attribute = source.bodyProperties.attribute(name)) {
            return Number(attribute, fallbackPoints * kEmuPerPoint) / kEmuPerPoint;
        }
    }
    return fallbackPoints;
}

pugi::xml_attribute BodyAttribute(const std::vector<Source>& sources, const char* name) {
    for (const Source& source : sources) {
        if (const pugi::xml_attribute attribute = source.bodyProperties.attribute(name)) return attribute;
    }
    return {};
}

// a:lnSpc, a:spcBef, a:spcAft hold a:spcPct or a:spcPts; false when `spacing` says nothing.
bool ReadSpacing(const pptx::XmlPart& part, const pugi::xml_node& spacing, double& multiple, double& points) {
    if (!spacing) return false;
    if (const pugi::xml_node pct = part.Child(spacing, kDrawing, "spcPct")) {
        multiple = Number(pct.attribute("val"), kPercentUnit) / kPercentUnit;
        points = 0;
        return true;
    }
    if (const pugi::xml_node pts = part.Child(spacing, kDrawing, "spcPts")) {
        points = Number(pts.attribute("val"), 0) / kPointUnit;
        return true;
    }
    return false;
}

// The paragraph properties that hold for a paragraph of `level`: its own a:pPr, then each list
// style's lvlNpPr, nearest first.
ParagraphSpacing SpacingOf(const pptx::XmlPart& part, const pugi::xml_node& paragraph, const std::vector<Source>& sources) {
    const pugi::xml_node own = part.Child(paragraph, kDrawing, "pPr");
    const int level = std::clamp(own.attribute("lvl").as_int(0), 0, kLevels - 1);
    const std::string levelName = "lvl" + std::to_string(level + 1) + "pPr";
    std::vector<std::pair<const pptx::XmlPart*, pugi::xml_node>> layers{{&part, own}};
    for (const Source& source : sources) {
        if (source.listStyle) layers.emplace_back(source.part, source.part->Child(source.listStyle, kDrawing, levelName));
    }
    ParagraphSpacing spacing;
    bool line = false, before = false, after = false;
    double unused = 0;
    for (const auto& [layerPart, properties] : layers) {
        if (!properties) continue;
        if (!line) line = ReadSpacing(*layerPart, layerPart->Child(properties, kDrawing, "lnSpc"), spacing.lineSpacing,
                                      spacing.lineSpacingPoints);
        if (!before) before = ReadSpacing(*layerPart, layerPart->Child(properties, kDrawing, "spcBef"), unused, spacing.spaceBeforePoints);
        if (!after) after = ReadSpacing(*layerPart, layerPart->Child(properties, kDrawing, "spcAft"), unused, spacing.spaceAfterPoints);
    }
    return spacing;
}

}  // namespace

BoxLayout BoxLayoutOf(const Shape& shape) {
    BoxLayout layout;
    const auto* origin = dynamic_cast<const pptx::ShapeOrigin*>(shape.origin.get());
    if (!origin || !origin->shape || !origin->shape->part) return layout;
    const pptx::XmlPart& part = *origin->shape->part;
    const pugi::xml_node body = part.Child(origin->shape->node, kPresentation, "txBody");
    if (!body) return layout;
    std::vector<Source> sources{{&part, part.Child(body, kDrawing, "bodyPr"), part.Child(body, kDrawing, "lstStyle")}};
    for (const pptx::DeckShape::InheritedText& inherited : origin->shape->inheritedText) {
        const pugi::xml_node properties = inherited.body ? inherited.part->Child(inherited.body, kDrawing, "bodyPr") : pugi::xml_node();
        sources.push_back({inherited.part, properties, inherited.listStyle});
    }
    layout.insetLeft = BodyLength(sources, "lIns", layout.insetLeft);
    layout.insetTop = BodyLength(sources, "tIns", layout.insetTop);
    layout.insetRight = BodyLength(sources, "rIns", layout.insetRight);
    layout.insetBottom = BodyLength(sources, "bIns", layout.insetBottom);
    layout.wrap = std::string(BodyAttribute(sources, "wrap").as_string("square")) != "none";
    layout.columns = std::max(1, BodyAttribute(sources, "numCol").as_int(1));
    layout.columnSpacingPoints = Number(BodyAttribute(sources, "spcCol"), 0) / kEmuPerPoint;
    for (const Source& source : sources) {
        if (!source.bodyProperties) continue;
        if (const pugi::xml_node shrink = source.part->Child(source.bodyProperties, kDrawing, "normAutofit")) {
            layout.autofit = Autofit::ShrinkText;
            layout.fontScale = Number(shrink.attribute("fontScale"), kPercentUnit) / kPercentUnit;
            break;
        }
        if (source.part->Child(source.bodyProperties, kDrawing, "spAutoFit")) {
            layout.autofit = Autofit::ResizeShape;
            break;
        }
        if (source.part->Child(source.bodyProperties, kDrawing, "noAutofit")) break;
    }
    for (const pugi::xml_node child : body.children()) {
        if (part.Is(child, kDrawing, "p")) layout.paragraphs.push_back(SpacingOf(part, child, sources));
    }
    return layout;
}

}  // namespace powerpoint
