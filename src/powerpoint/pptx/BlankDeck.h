// The package a presentation that no file held starts from: one slide master with a title-slide
// and a blank layout, a notes master, a theme of the given colours, no slides.
#pragma once
#include <string>
#include <vector>

#include "powerpoint/pptx/Theme.h"

namespace powerpoint::pptx {

// `scheme` lists bg1, tx1, bg2, tx2, accent1 … accent6, hlink, folHlink; missing entries take
// the usual office colours.
std::string BlankPackage(const std::vector<Rgb>& scheme);

}  // namespace powerpoint::pptx
