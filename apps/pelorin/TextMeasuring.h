// What the command line does with Qt when the tool is built with it: measuring text on Qt's
// engine (the one the slide view draws with) and drawing slides with the slide view's painter,
// on the offscreen platform; without Qt, neither.
#pragma once
#include <set>
#include <vector>

#include "addin/QualityReportHtml.h"
#include "platform/TextMeasurer.h"
#include "powerpoint/Presentation.h"

namespace pelorin_tool {

// Made on first use, for the rest of the process; nullptr without Qt.
platform::TextMeasurer* CommandLineMeasurer();

// The slides drawn as JPEG data URIs, 960 pixels wide; empty pictures without Qt.
std::vector<addin::SlidePicture> SlidePictures(const powerpoint::Presentation& presentation, const std::set<int>& slides);

}  // namespace pelorin_tool
