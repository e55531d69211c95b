// The id of a segment in exchange files, naming its place so that it stays the same while the
// deck does and a translated file finds its way back: the page, the shape (by its path through
// groups), the table cell, the paragraph and the segment within the paragraph, all from 1, as
// "slide3-sh2.1-p1-s2", "notes3-sh1-p1-s1" or "master-sh4-r1c2-p1-s1"; a slide layout by its
// place among the file's layouts ("layout4-sh3-p1-s1"), a further slide master by its place among
// the masters ("master2-sh2-p1-s1"). Only letters, digits,
// '.' and '-', so the id is a name token in every XLIFF version.
#pragma once
#include <optional>
#include <string>

#include "addin/TextFrames.h"

namespace addin {

std::string UnitId(const FrameRef& frame, int paragraph, int segmentIndex);

struct UnitPlace {
    Location frame;        // kind, slide, shape path, cell and paragraph (from 0); start unused
    int segmentIndex = 0;  // from 0
};
// Nothing for a text that is no such id.
std::optional<UnitPlace> ParseUnitId(const std::string& id);

// "Slide 3 · Title 1", "Slide 3 · notes · Notes Placeholder 2", "Slide 2 · Table 3 · cell 1/2".
std::string UnitNote(const FrameRef& frame);

}  // namespace addin
