// Placeables: the parts of a segment a translator carries over unchanged - numbers, dates,
// times, URLs, e-mail addresses and inline tags.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "corvane/Segment.h"

namespace corvane {

enum class PlaceableKind { Number, Date, Time, Url, Email, Tag };

struct Placeable {
    PlaceableKind kind = PlaceableKind::Number;
    std::string text;    // what is carried over: the text, or a tag's native code
    uint32_t begin = 0;  // code points of the segment text, end exclusive; a tag is empty here
    uint32_t end = 0;
    int tagIndex = -1;   // for tags: index into Segment::Tags()
};

// In text order; a tag stands at the text position it is at. Highlight ends are not offered
// on their own (their begin is).
std::vector<Placeable> FindPlaceables(const Segment& segment);

}  // namespace corvane
