// How a shape lays out its text, as far as measuring it needs: the insets, wrapping, columns,
// autofit, the direction its lines run and each paragraph's line spacing, indents and bullet.
// Read from the file the shape came from (its own text body, then for a placeholder what its
// layout's and master's placeholders and the master's text styles pass on); a shape built in
// memory has the defaults of a new text box. A table's cells are boxes of their own: their
// column's width by their row's height, less the cell's margins.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "powerpoint/Shape.h"

namespace powerpoint {

enum class Autofit { None, ShrinkText, ResizeShape };

// The direction a box's lines run. Rotating a whole shape leaves its text's frame as it is, so
// only the text's own direction matters.
enum class TextFlow {
    Horizontal,
    // Lines run down or up the box (vert, vert270, eaVert, mongolianVert): the text is laid out
    // as in a box with width and height swapped.
    Vertical,
    // Letters stacked one below the other (wordArtVert, wordArtVertRtl): not measured.
    Stacked,
};

// The mark before a paragraph's first line: a bullet character or an automatic number, already
// counted ("10."). Empty text: none.
struct Bullet {
    std::string text;
    std::string fontName;       // empty: the face of the paragraph's first run
    double sizePercent = 1.0;   // of the first run's size, when sizePoints is 0
    double sizePoints = 0;
};

struct ParagraphLayout {
    double lineSpacing = 1.0;      // a multiple of single spacing
    double lineSpacingPoints = 0;  // an exact pitch; 0 when spacing is a multiple
    double spaceBeforePoints = 0;
    double spaceAfterPoints = 0;
    double marginLeftPoints = 0;  // where every line but the first starts (a:pPr marL)
    double indentPoints = 0;      // the first line's start against the margin; negative hangs
    Bullet bullet;
};

struct BoxLayout {
    // Points; a new text box has 0.1 inch left and right, 0.05 inch at top and bottom.
    double insetLeft = 7.2, insetTop = 3.6, insetRight = 7.2, insetBottom = 3.6;
    bool wrap = true;
    Autofit autofit = Autofit::None;
    double fontScale = 1.0;  // the scale a shrinking box last applied
    int columns = 1;
    double columnSpacingPoints = 0;
    TextFlow flow = TextFlow::Horizontal;
    std::vector<ParagraphLayout> paragraphs;  // by paragraph of the shape's text; missing ones plain
};

BoxLayout BoxLayoutOf(const Shape& shape);

// The table's grid in points: its columns' widths and its rows' heights as the file states them.
// A row's height is the least it has: a row grows to hold its cells' text. A table built in
// memory divides its bounds evenly.
struct TableGrid {
    std::vector<double> columnWidths;
    std::vector<double> rowHeights;
};
TableGrid TableGridOf(const Shape& table);

// A cell's box: where it lies on the page (the rows and columns it spans, at the grid's stated
// heights) and its text's layout, with the cell's margins as insets (0.1 inch left and right and
// 0.05 inch at top and bottom where it states none). Nothing for a table without a place, a cell
// outside the grid or one merged into its neighbour.
struct CellBox {
    ShapeBounds bounds;
    BoxLayout layout;
    int rowSpan = 1, columnSpan = 1;
};
std::optional<CellBox> CellBoxOf(const Shape& table, int row, int column);
// Every cell's box, row by row (row * columns + column), read in one pass over the table.
std::vector<std::optional<CellBox>> CellBoxesOf(const Shape& table);

}  // namespace powerpoint
