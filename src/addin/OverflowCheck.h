// Text that no longer fits its box: every text box holding a translated segment laid out in its
// runs' fonts in the box less its insets, with its wrapping, columns, line spacing, indents,
// bullets, text direction and autofit, and measured against the box's height. A table cell is a
// box of its column's width and its row's height less the cell's margins: a row grows to hold
// its text, so a cell that needs more makes the table taller than its author made it, which is
// what is reported. A shape's rotation leaves its text's frame as it is; text whose letters are
// stacked one below the other is not measured.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/TextMeasurer.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Shape.h"

namespace addin {

struct BoxOverflow {
    const powerpoint::Shape* shape = nullptr;  // the table, for a cell
    int row = -1, column = -1;                 // the cell's; -1 for a shape's own text
    const powerpoint::TextFrame* frame = nullptr;  // the cell's text; nullptr for a shape's own
    std::string boxId;  // "slide3-sh2" or "slide3-sh2-r1c2", as unit ids name the shape or cell
    std::string place;  // "Slide 3, Title 1" or "Slide 3, Table 2, cell 1/2"
    int slide = 0;      // 0 off the slides (masters, notes pages count as their slide)
    // Points on the page: the shape's; for a cell, its column below the rows above it as they are
    // laid out, as tall as it may be.
    powerpoint::ShapeBounds bounds;
    int linesNeeded = 0;
    int linesThatFit = 0;
    int percentOver = 0;               // of the height the text may take
    std::optional<int> scaleNeededPercent;  // a box that shrinks its text: the scale it now needs
    std::vector<platform::FontSubstitution> substitutions;
};

// The measured text of a frame in a box, for tests and the slide view.
platform::TextMeasure MeasureFrame(const powerpoint::Shape& shape, const powerpoint::TextFrame& frame,
                                   platform::TextMeasurer& measurer, double fontScale = 1.0);

// The measured text of a table cell in its cell's box; nothing measured for a cell outside
// the table or merged into its neighbour.
platform::TextMeasure MeasureCell(const powerpoint::Shape& table, int row, int column, const powerpoint::TextFrame& frame,
                                  platform::TextMeasurer& measurer);

// Whether `frame` overflows the box of `shape` when laid out there (the frame need not be the
// shape's own: the slide view measures a target being typed); nothing when it fits, when the box
// grows with its text or has no place. The result's boxId, place and slide are left empty.
std::optional<BoxOverflow> OverflowOf(const powerpoint::Shape& shape, const powerpoint::TextFrame& frame,
                                      platform::TextMeasurer& measurer);

// The cells of `table` that no longer fit with the texts `textOf` gives them. Each row grows to
// hold its tallest cell, as the presentation program lays tables out; a cell is reported when
// its text needs more than its rows' stated height and more than the room its table's frame
// leaves it beside the other rows as they grow (a frame is as tall as its rows when the program
// wrote it, so then any growth is reported). Each is reported against the larger of the two,
// and placed below the rows above it as they are laid out. A cell of vertical text, whose lines
// stack across its column, is reported when they reach past the column.
// The results' boxId, place and slide are left empty.
using CellText = std::function<const powerpoint::TextFrame&(int row, int column)>;
std::vector<BoxOverflow> CellOverflows(const powerpoint::Shape& table, platform::TextMeasurer& measurer, const CellText& textOf);

// Whether the cell at `row` and `column` of `table` no longer fits when it holds `frame` (the
// other cells keep their own text).
std::optional<BoxOverflow> CellOverflowOf(const powerpoint::Shape& table, int row, int column, const powerpoint::TextFrame& frame,
                                          platform::TextMeasurer& measurer);

// The boxes and table cells of the deck's text frames that overflow; frames without a kept
// source, alternative texts and shapes without a place are not measured.
std::vector<BoxOverflow> FindOverflows(powerpoint::Presentation& presentation, platform::TextMeasurer& measurer);

}  // namespace addin
