// Text that no longer fits its box: every text box holding a translated segment laid out in its
// runs' fonts in the box less its insets, with its wrapping, columns, line spacing and autofit,
// and measured against the box's height.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/TextMeasurer.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Shape.h"

namespace addin {

struct BoxOverflow {
    const powerpoint::Shape* shape = nullptr;
    std::string boxId;  // "slide3-sh2", as unit ids name the shape
    std::string place;  // "Slide 3, Title 1"
    int slide = 0;      // 0 off the slides (masters, notes pages count as their slide)
    powerpoint::ShapeBounds bounds;  // points on the page
    int linesNeeded = 0;
    int linesThatFit = 0;
    int percentOver = 0;               // of the height the text may take
    std::optional<int> scaleNeededPercent;  // a box that shrinks its text: the scale it now needs
    std::vector<platform::FontSubstitution> substitutions;
};

// The measured text of a frame in a box, for tests and the slide view.
platform::TextMeasure MeasureFrame(const powerpoint::Shape& shape, const powerpoint::TextFrame& frame,
                                   platform::TextMeasurer& measurer, double fontScale = 1.0);

// Whether `frame` overflows the box of `shape` when laid out there (the frame need not be the
// shape's own: the slide view measures a target being typed); nothing when it fits, when the box
// grows with its text or has no place. The result's boxId, place and slide are left empty.
std::optional<BoxOverflow> OverflowOf(const powerpoint::Shape& shape, const powerpoint::TextFrame& frame,
                                      platform::TextMeasurer& measurer);

// The boxes of the deck's text frames that overflow; frames without a kept source, table cells
// and shapes without a place are not measured.
std::vector<BoxOverflow> FindOverflows(powerpoint::Presentation& presentation, platform::TextMeasurer& measurer);

}  // namespace addin
