// What one deck may hold, counted as it is read: each slide, notes page, layout and master part
// is one place, and the slides, shapes, paragraphs, runs and tags stay within their bounds. Each
// check throws PackageError naming what is past its bound.
#pragma once
#include <cstddef>
#include <string>
#include <unordered_set>

#include <pugixml.hpp>

#include "powerpoint/pptx/Limits.h"
#include "powerpoint/pptx/XmlPart.h"

namespace powerpoint::pptx {

class DeckBounds {
public:
    explicit DeckBounds(const PackageLimits& limits) : limits_(limits) {}

    // The presentation's slide list, before anything else is read.
    void CheckSlideList(const XmlPart& presentation, pugi::xml_node list) const;
    // A part read as a place; `what` names what it is listed as ("the slide").
    void ClaimPlace(const std::string& partName, const std::string& what);
    void CountShape() { Count(shapes_, 1, limits_.maxShapes, "shapes"); }
    // A text body's paragraphs and runs, counted before they are read.
    void CountText(const XmlPart& part, pugi::xml_node body);
    void CountTags(std::size_t tags) { Count(tags_, tags, limits_.maxTags, "tags"); }

private:
    static void Count(std::size_t& counted, std::size_t more, std::size_t bound, const char* what);

    const PackageLimits& limits_;
    std::unordered_set<std::string> placeParts_;  // part keys of the places read
    std::size_t shapes_ = 0, paragraphs_ = 0, runs_ = 0, tags_ = 0;
};

}  // namespace powerpoint::pptx
