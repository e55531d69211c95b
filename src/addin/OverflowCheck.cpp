// Measuring translated boxes against their height.
#include "addin/OverflowCheck.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "addin/AddInTexts.h"
#include "addin/KeptSources.h"
#include "addin/TextFrames.h"
#include "addin/TranslationSequence.h"
#include "addin/UnitIds.h"
#include "powerpoint/BoxLayout.h"

namespace addin {
namespace {

constexpr double kTolerancePoints = 0.5;  // rounding of the engines' metrics
constexpr double kSmallestScale = 0.25;   // no box shrinks its text below a quarter
constexpr int kScaleSteps = 12;           // halvings of the scale's interval: well under 1 percent
constexpr double kDefaultSizePoints = 18;

// The bullet set in its own face and size, or in the paragraph's first run's.
platform::MeasuredRun BulletRunOf(const powerpoint::Bullet& bullet, const platform::MeasuredRun& first) {
    platform::MeasuredRun run;
    if (bullet.text.empty()) return run;
    run.text = bullet.text;
    run.fontName = bullet.fontName.empty() ? first.fontName : bullet.fontName;
    run.sizePoints = bullet.sizePoints > 0 ? bullet.sizePoints : first.sizePoints * bullet.sizePercent;
    run.bold = first.bold;
    run.italic = first.italic;
    return run;
}

platform::TextBlock BlockOf(const powerpoint::TextFrame& frame, const powerpoint::BoxLayout& layout, double width,
                            double fontScale) {
    platform::TextBlock block;
    block.widthPoints = width;
    block.wrap = layout.wrap;
    block.fontScale = fontScale;
    for (std::size_t p = 0; p < frame.paragraphs.size(); ++p) {
        platform::MeasuredParagraph paragraph;
        if (p < layout.paragraphs.size()) {
            const powerpoint::ParagraphLayout& spacing = layout.paragraphs[p];
            paragraph.lineSpacing = spacing.lineSpacing;
            paragraph.lineSpacingPoints = spacing.lineSpacingPoints;
            paragraph.spaceBeforePoints = spacing.spaceBeforePoints;
            paragraph.spaceAfterPoints = spacing.spaceAfterPoints;
            paragraph.marginLeftPoints = spacing.marginLeftPoints;
            paragraph.firstLineIndentPoints = spacing.indentPoints;
        }
        for (const powerpoint::TextRun& run : frame.paragraphs[p].runs) {
            paragraph.runs.push_back({run.text, run.format.fontName, run.format.size > 0 ? run.format.size : kDefaultSizePoints,
                                      run.format.bold, run.format.italic});
        }
        if (p < layout.paragraphs.size() && !paragraph.runs.empty()) {
            paragraph.bullet = BulletRunOf(layout.paragraphs[p].bullet, paragraph.runs.front());
        }
        block.paragraphs.push_back(std::move(paragraph));
    }
    return block;
}

struct Room {
    double width = 0;   // one column's
    double height = 0;  // all columns' together
};

// Vertical text runs along the box's height and stacks its lines across its width; its insets
// turn with it (the left and right ones at the ends of its lines), as the presentation program
// and LibreOffice lay it out.
Room RoomOf(const powerpoint::ShapeBounds& bounds, const powerpoint::BoxLayout& layout) {
    const bool vertical = layout.flow == powerpoint::TextFlow::Vertical;
    const double along = (vertical ? bounds.height : bounds.width) - layout.insetLeft - layout.insetRight;
    const double across = (vertical ? bounds.width : bounds.height) - layout.insetTop - layout.insetBottom;
    const int columns = std::max(1, layout.columns);
    const double column = (along - (columns - 1) * layout.columnSpacingPoints) / columns;
    return {std::max(1.0, column), std::max(0.0, across) * columns};
}

// The largest scale at which the text fits, found by halving.
double ScaleThatFits(const powerpoint::TextFrame& frame, const powerpoint::BoxLayout& layout, const Room& room,
                     platform::TextMeasurer& measurer) {
    double low = kSmallestScale, high = 1.0;
    for (int step = 0; step < kScaleSteps; ++step) {
        const double middle = (low + high) / 2;
        const platform::TextMeasure measure = measurer.Measure(BlockOf(frame, layout, room.width, middle));
        (measure.heightPoints <= room.height + kTolerancePoints ? low : high) = middle;
    }
    return low;
}

std::string BoxIdOf(const FrameRef& frame) {
    std::string id = UnitId(frame, 0, 0);
    const std::size_t suffix = id.rfind("-p1-s1");
    if (suffix != std::string::npos) id.erase(suffix);
    return id;
}

int SlideOf(const powerpoint::Place& place) {
    return place.Kind() == powerpoint::PlaceKind::Slide || place.Kind() == powerpoint::PlaceKind::NotesPage ? place.Number() : 0;
}

// The text measured against the room of its box: nothing when it fits.
std::optional<BoxOverflow> OverflowOfMeasure(const powerpoint::ShapeBounds& bounds, const Room& room,
                                             const platform::TextMeasure& measure) {
    if (measure.lines == 0 || measure.heightPoints <= room.height + kTolerancePoints) return std::nullopt;
    BoxOverflow overflow;
    overflow.bounds = bounds;
    overflow.linesNeeded = measure.lines;
    const double pitch = measure.heightPoints / measure.lines;
    overflow.linesThatFit = static_cast<int>(std::floor((room.height + kTolerancePoints) / pitch));
    overflow.percentOver =
        room.height > 0 ? static_cast<int>(std::lround((measure.heightPoints / room.height - 1.0) * 100)) : 100;
    overflow.substitutions = measure.substitutions;
    return overflow;
}

// The text laid out in a box: nothing when it fits or cannot be measured. A grown box keeps its
// text in; any other box shows what reaches past its height spilling out.
std::optional<BoxOverflow> OverflowIn(const powerpoint::ShapeBounds& bounds, const powerpoint::BoxLayout& layout,
                                      const powerpoint::TextFrame& frame, platform::TextMeasurer& measurer) {
    if (layout.autofit == powerpoint::Autofit::ResizeShape || layout.flow == powerpoint::TextFlow::Stacked) return std::nullopt;
    const Room room = RoomOf(bounds, layout);
    std::optional<BoxOverflow> overflow =
        OverflowOfMeasure(bounds, room, measurer.Measure(BlockOf(frame, layout, room.width, 1.0)));
    if (overflow && layout.autofit == powerpoint::Autofit::ShrinkText) {
        overflow->scaleNeededPercent = static_cast<int>(std::floor(ScaleThatFits(frame, layout, room, measurer) * 100));
    }
    return overflow;
}

bool HasKeptSourceIn(const FrameRef& frame) {
    for (const KeptSource& record : KeptSourcesOf(*frame.shape)) {
        if (frame.row < 0 || (record.row == frame.row && record.column == frame.column)) return true;
    }
    return false;
}

}  // namespace

platform::TextMeasure MeasureFrame(const powerpoint::Shape& shape, const powerpoint::TextFrame& frame,
                                   platform::TextMeasurer& measurer, double fontScale) {
    const powerpoint::BoxLayout layout = powerpoint::BoxLayoutOf(shape);
    const Room room = RoomOf(shape.Bounds().value_or(powerpoint::ShapeBounds{}), layout);
    return measurer.Measure(BlockOf(frame, layout, room.width, fontScale));
}

platform::TextMeasure MeasureCell(const powerpoint::Shape& table, int row, int column, const powerpoint::TextFrame& frame,
                                  platform::TextMeasurer& measurer) {
    const std::optional<powerpoint::CellBox> cell = powerpoint::CellBoxOf(table, row, column);
    if (!cell) return {};
    return measurer.Measure(BlockOf(frame, cell->layout, RoomOf(cell->bounds, cell->layout).width, 1.0));
}

std::optional<BoxOverflow> OverflowOf(const powerpoint::Shape& shape, const powerpoint::TextFrame& frame,
                                      platform::TextMeasurer& measurer) {
    if (!shape.Bounds()) return std::nullopt;
    std::optional<BoxOverflow> overflow = OverflowIn(*shape.Bounds(), powerpoint::BoxLayoutOf(shape), frame, measurer);
    if (overflow) overflow->shape = &shape;
    return overflow;
}

std::vector<BoxOverflow> CellOverflows(const powerpoint::Shape& table, platform::TextMeasurer& measurer, const CellText& textOf) {
    const powerpoint::Table* cells = table.GetTable();
    if (!cells || !table.Bounds()) return {};
    const powerpoint::TableGrid grid = powerpoint::TableGridOf(table);
    // Each row as tall as the file says or as its tallest cell's text needs, whichever is more.
    std::vector<double> rows = grid.rowHeights;
    struct Measured {
        int row = 0, column = 0;
        powerpoint::CellBox box;
        Room room;
        platform::TextMeasure measure;
        const powerpoint::TextFrame* frame = nullptr;
    };
    std::vector<Measured> measured;
    const std::vector<std::optional<powerpoint::CellBox>> boxes = powerpoint::CellBoxesOf(table);
    for (int r = 0; r < cells->Rows(); ++r) {
        for (int c = 0; c < cells->Columns(); ++c) {
            const std::optional<powerpoint::CellBox>& box = boxes[static_cast<std::size_t>(r * cells->Columns() + c)];
            const powerpoint::TextFrame& frame = textOf(r, c);
            if (!box || box->layout.flow == powerpoint::TextFlow::Stacked || !frame.HasText()) continue;
            Measured cell{r, c, *box, RoomOf(box->bounds, box->layout), {}, &frame};
            cell.measure = measurer.Measure(BlockOf(frame, cell.box.layout, cell.room.width, 1.0));
            // Vertical text stacks its lines across the column, which does not grow.
            if (cell.box.layout.flow == powerpoint::TextFlow::Horizontal) {
                const int last = r + cell.box.rowSpan - 1;
                const double above = std::accumulate(rows.begin() + r, rows.begin() + last, 0.0);
                const double needed = cell.measure.heightPoints + cell.box.layout.insetTop + cell.box.layout.insetBottom;
                rows[static_cast<std::size_t>(last)] = std::max(rows[static_cast<std::size_t>(last)], needed - above);
            }
            measured.push_back(std::move(cell));
        }
    }
    // A table may stand in a frame taller than its rows (its author left room below): rows may
    // grow into that room unseen. A cell may take what its rows have in the file, or as much of
    // that room as the other rows, grown as they are, leave; it lies below the rows above it as
    // they are laid out.
    const double stated = std::accumulate(grid.rowHeights.begin(), grid.rowHeights.end(), 0.0);
    const double limit = std::max(stated, table.Bounds()->height);
    const double grown = std::accumulate(rows.begin(), rows.end(), 0.0);
    std::vector<BoxOverflow> overflows;
    for (const Measured& cell : measured) {
        const auto first = static_cast<std::size_t>(cell.row);
        const auto end = first + static_cast<std::size_t>(cell.box.rowSpan);
        const double spanStated = std::accumulate(grid.rowHeights.begin() + first, grid.rowHeights.begin() + end, 0.0);
        const double spanLaidOut = std::accumulate(rows.begin() + first, rows.begin() + end, 0.0);
        powerpoint::ShapeBounds bounds = cell.box.bounds;
        bounds.top = table.Bounds()->top + std::accumulate(rows.begin(), rows.begin() + first, 0.0);
        // Vertical text runs along its row as it is laid out and stacks across the column.
        const bool vertical = cell.box.layout.flow == powerpoint::TextFlow::Vertical;
        bounds.height = vertical ? spanLaidOut : std::max(spanStated, limit - (grown - spanLaidOut));
        const Room room = vertical ? cell.room : RoomOf(bounds, cell.box.layout);
        std::optional<BoxOverflow> overflow = OverflowOfMeasure(bounds, room, cell.measure);
        if (!overflow) continue;
        overflow->shape = &table;
        overflow->row = cell.row;
        overflow->column = cell.column;
        overflow->frame = cell.frame;
        overflows.push_back(std::move(*overflow));
    }
    return overflows;
}

std::optional<BoxOverflow> CellOverflowOf(const powerpoint::Shape& table, int row, int column, const powerpoint::TextFrame& frame,
                                          platform::TextMeasurer& measurer) {
    for (BoxOverflow& overflow : CellOverflows(table, measurer, [&](int r, int c) -> const powerpoint::TextFrame& {
             return r == row && c == column ? frame : table.GetTable()->Cell(r, c).text;
         })) {
        if (overflow.row == row && overflow.column == column) return std::move(overflow);
    }
    return std::nullopt;
}

std::vector<BoxOverflow> FindOverflows(powerpoint::Presentation& presentation, platform::TextMeasurer& measurer) {
    std::vector<BoxOverflow> overflows;
    // A table's cells come one after the other: the table is laid out once for all of them.
    const powerpoint::Shape* laidOut = nullptr;
    std::vector<BoxOverflow> cells;
    for (const FrameRef& frame : FramesInSequence(presentation, StoredTranslationSequence())) {
        if (frame.row < -1 || !frame.shape->Bounds() || !HasKeptSourceIn(frame)) continue;
        std::optional<BoxOverflow> overflow;
        if (frame.row >= 0) {
            if (laidOut != frame.shape) {
                const powerpoint::Table& table = *frame.shape->GetTable();
                laidOut = frame.shape;
                cells = CellOverflows(*frame.shape, measurer,
                                      [&table](int r, int c) -> const powerpoint::TextFrame& { return table.Cell(r, c).text; });
            }
            for (BoxOverflow& cell : cells)
                if (cell.row == frame.row && cell.column == frame.column) overflow = cell;
        } else {
            overflow = OverflowOf(*frame.shape, *frame.frame, measurer);
        }
        if (!overflow) continue;
        overflow->boxId = BoxIdOf(frame);
        overflow->place = PlaceText(*frame.place, Language::English) + ", " + frame.shape->Name();
        if (frame.row >= 0) overflow->place += ", cell " + std::to_string(frame.row + 1) + "/" + std::to_string(frame.column + 1);
        overflow->slide = SlideOf(*frame.place);
        overflows.push_back(std::move(*overflow));
    }
    return overflows;
}

}  // namespace addin
