// What `pelorin text --coverage` lists: the texts of a deck that are not offered for translation
// (not to the editing run, the whole-presentation work or an extract), each with its place and
// the reason.
#pragma once
#include <string>
#include <vector>

#include "powerpoint/Presentation.h"

namespace pelorin_tool {

struct LeftOutText {
    std::string place;  // "slide 2", "layout Title and Content"
    std::string what;   // "Shape 'Logo'", "3 paragraphs"
    std::string why;
};

std::vector<LeftOutText> LeftOutTexts(const powerpoint::Presentation& presentation);
// One line each: place, what and why separated by tabs; a line saying so when nothing is left out.
std::string CoverageListing(const std::vector<LeftOutText>& leftOut);

}  // namespace pelorin_tool
