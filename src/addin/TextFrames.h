// The text frames of a presentation in the order of a translation sequence: page by page (the
// slide master's section holding the slide layouts and further slide masters after it), shapes
// back to front, a group's shapes in their order, a table's cells row by row, each shape's own
// texts before its alternative text's title and description. Shapes marked not to be
// translated are passed over with everything inside them.
#pragma once
#include <string>
#include <vector>

#include "addin/TranslationSequence.h"
#include "powerpoint/Presentation.h"

namespace addin {

inline constexpr int kAltTitleRow = -2;
inline constexpr int kAltDescriptionRow = -3;

struct FrameRef {
    powerpoint::Place* place = nullptr;
    powerpoint::Shape* shape = nullptr;  // the shape that holds the frame (the table for a cell)
    // The cell of a table; -1 for a shape's own frame, kAltTitleRow and kAltDescriptionRow
    // for the parts of its alternative text.
    int row = -1;
    int column = -1;
    powerpoint::TextFrame* frame = nullptr;
    // Indexes from the page's shape list down through groups to the shape.
    std::vector<int> shapePath;
};

// Hidden slides and their notes pages come after everything else, or are left out.
enum class HiddenSlides { Last, LeftOut };

std::vector<FrameRef> FramesInSequence(powerpoint::Presentation& presentation, const std::vector<Section>& sequence,
                                       HiddenSlides hidden = HiddenSlides::Last);

// Where a segment is, independent of the sequence: "kind|slide|path|row|column|paragraph|start".
std::string LocationText(const FrameRef& frame, int paragraph, std::size_t start);
struct Location {
    int kind = 0;
    int slide = 0;
    std::vector<int> shapePath;
    int row = -1, column = -1;
    int paragraph = 0;
    std::size_t start = 0;
};
// False for a text that is no location.
bool ParseLocation(const std::string& text, Location& location);
bool SameFrame(const FrameRef& frame, const Location& location);

}  // namespace addin
