// A shape's text layout read from its DrawingML text body (a:bodyPr and each a:pPr).
#include <algorithm>
#include <cstdlib>
#include <string>

#include "powerpoint/BoxLayout.h"
#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PptxOrigins.h"

namespace powerpoint {
namespace {

constexpr double kEmuPerPoint = 12700.0;
constexpr double kPercentUnit = 100000.0;  // DrawingML percentages are thousandths of a percent
constexpr double kPointUnit = 100.0;       // a:spcPts is in hundredths of a point

double Attribute(const pugi::xml_node& node, const char* name, double fallback) {
    const pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute) return fallback;
    char* end = nullptr;
    const double value = std::strtod(attribute.value(), &end);
    return end != attribute.value() ? value : fallback;
}

using pptx::ns::kDrawing;
using pptx::ns::kPresentation;

// a:lnSpc, a:spcBef, a:spcAft hold a:spcPct or a:spcPts.
void ReadSpacing(const pptx::XmlPart& part, const pugi::xml_node& spacing, double& multiple, double& points) {
    if (!spacing) return;
    if (const pugi::xml_node pct = part.Child(spacing, kDrawing, "spcPct")) multiple = Attribute(pct, "val", kPercentUnit) / kPercentUnit;
    if (const pugi::xml_node pts = part.Child(spacing, kDrawing, "spcPts")) points = Attribute(pts, "val", 0) / kPointUnit;
}

ParagraphSpacing SpacingOf(const pptx::XmlPart& part, const pugi::xml_node& paragraph) {
    ParagraphSpacing spacing;
    const pugi::xml_node properties = part.Child(paragraph, kDrawing, "pPr");
    if (!properties) return spacing;
    ReadSpacing(part, part.Child(properties, kDrawing, "lnSpc"), spacing.lineSpacing, spacing.lineSpacingPoints);
    double unused = 0;
    ReadSpacing(part, part.Child(properties, kDrawing, "spcBef"), unused, spacing.spaceBeforePoints);
    ReadSpacing(part, part.Child(properties, kDrawing, "spcAft"), unused, spacing.spaceAfterPoints);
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
    const pugi::xml_node properties = part.Child(body, kDrawing, "bodyPr");
    if (properties) {
        layout.insetLeft = Attribute(properties, "lIns", layout.insetLeft * kEmuPerPoint) / kEmuPerPoint;
        layout.insetTop = Attribute(properties, "tIns", layout.insetTop * kEmuPerPoint) / kEmuPerPoint;
        layout.insetRight = Attribute(properties, "rIns", layout.insetRight * kEmuPerPoint) / kEmuPerPoint;
        layout.insetBottom = Attribute(properties, "bIns", layout.insetBottom * kEmuPerPoint) / kEmuPerPoint;
        layout.wrap = std::string(properties.attribute("wrap").as_string("square")) != "none";
        layout.columns = std::max(1, properties.attribute("numCol").as_int(1));
        layout.columnSpacingPoints = Attribute(properties, "spcCol", 0) / kEmuPerPoint;
        if (const pugi::xml_node shrink = part.Child(properties, kDrawing, "normAutofit")) {
            layout.autofit = Autofit::ShrinkText;
            layout.fontScale = Attribute(shrink, "fontScale", kPercentUnit) / kPercentUnit;
        } else if (part.Child(properties, kDrawing, "spAutoFit")) {
            layout.autofit = Autofit::ResizeShape;
        }
    }
    for (const pugi::xml_node child : body.children()) {
        if (part.Is(child, kDrawing, "p")) layout.paragraphs.push_back(SpacingOf(part, child));
    }
    return layout;
}

}  // namespace powerpoint
