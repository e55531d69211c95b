// Counting a deck against its bounds.
#include "powerpoint/pptx/DeckBounds.h"

#include <algorithm>

#include "powerpoint/pptx/Namespaces.h"
#include "powerpoint/pptx/PackageError.h"
#include "powerpoint/pptx/PartName.h"

namespace powerpoint::pptx {

void DeckBounds::CheckSlideList(const XmlPart& presentation, pugi::xml_node list) const {
    std::size_t slides = 0;
    for (pugi::xml_node id : list.children()) slides += presentation.Is(id, ns::kPresentation, "sldId") ? 1 : 0;
    if (slides > limits_.maxSlides) {
        throw PackageError("the presentation lists " + std::to_string(slides) + " slides, more than " + std::to_string(limits_.maxSlides));
    }
}

void DeckBounds::ClaimPlace(const std::string& partName, const std::string& what) {
    // A part listed again would be read again (a slide listed a hundred thousand times in a
    // small file), and two places would share its elements.
    if (!placeParts_.insert(PartKey(partName)).second) throw PackageError(what + " " + partName + " is listed more than once");
}

// Counted before the body is read, so that one part packed with empty paragraphs is refused
// before they are built.
void DeckBounds::CountText(const XmlPart& part, pugi::xml_node body) {
    std::size_t paragraphs = 0, runs = 0;
    for (pugi::xml_node paragraph : body.children()) {
        if (!part.Is(paragraph, ns::kDrawing, "p")) continue;
        ++paragraphs;
        for (pugi::xml_node run : paragraph.children()) runs += run.type() == pugi::node_element ? 1 : 0;
    }
    // An empty text body still makes a frame.
    Count(paragraphs_, std::max<std::size_t>(paragraphs, 1), limits_.maxParagraphs, "paragraphs");
    Count(runs_, runs, limits_.maxRuns, "runs");
}

void DeckBounds::Count(std::size_t& counted, std::size_t more, std::size_t bound, const char* what) {
    counted += more;
    if (counted > bound) throw PackageError("the deck holds more than " + std::to_string(bound) + " " + what);
}

}  // namespace powerpoint::pptx
