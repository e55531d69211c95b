// The paragraphs of an open presentation in the stored translation sequence's order, as the
// text command prints them.
#pragma once
#include <string>
#include <vector>

#include "powerpoint/Presentation.h"

namespace pelorin_tool {

struct PlacedParagraph {
    std::string place;  // "slide 3", "notes 3", "layout Title Slide", "master" …
    bool hidden = false;
    const powerpoint::Paragraph* paragraph = nullptr;
};

// Every paragraph of the presentation's text frames, place by place in the order of the stored
// translation sequence (the default when none is stored); hidden slides and their notes last.
std::vector<PlacedParagraph> ParagraphsInSequence(const powerpoint::Presentation& presentation);

// One line per paragraph ("slide 1<TAB>text", line breaks shown as "↵"), or a JSON array with
// the runs' formatting.
std::string TextListing(const std::vector<PlacedParagraph>& paragraphs);
std::string JsonListing(const std::vector<PlacedParagraph>& paragraphs, const powerpoint::Presentation& presentation);

}  // namespace pelorin_tool
