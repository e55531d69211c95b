// The text measurer of the command line: Qt's text engine on the offscreen platform, the one
// the slide view draws with, when the tool is built with Qt; none otherwise.
#pragma once
#include "platform/TextMeasurer.h"

namespace pelorin_tool {

// Made on first use, for the rest of the process; nullptr without Qt.
platform::TextMeasurer* CommandLineMeasurer();

}  // namespace pelorin_tool
