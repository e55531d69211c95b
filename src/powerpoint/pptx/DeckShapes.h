// Small helpers over a shape element shared by the deck's reader and writer.
#pragma once
#include <string>

#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

// The shape's non-visual properties element (p:nvSpPr, p:nvGrpSpPr, p:nvGraphicFramePr …).
pugi::xml_node NonVisualOf(const XmlPart& part, pugi::xml_node shape);
// Its p:nvPr, where placeholders and customer data are named.
pugi::xml_node ApplicationPropertiesOf(const XmlPart& part, pugi::xml_node shape);

}  // namespace powerpoint::pptx
