// Measuring translated boxes against their height.
#include "addin/OverflowCheck.h"

#include <algorithm>
#include <cmath>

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

platform::TextBlock BlockOf(const powerpoint::TextFrame& frame, const powerpoint::BoxLayout& layout, double width,
                            double fontScale) {
    platform::TextBlock block;
    block.widthPoints = width;
    block.wrap = layout.wrap;
    block.fontScale = fontScale;
    for (std::size_t p = 0; p < frame.paragraphs.size(); ++p) {
        platform::MeasuredParagraph paragraph;
        if (p < layout.paragraphs.size()) {
            const powerpoint::ParagraphSpacing& spacing = layout.paragraphs[p];
            paragraph.lineSpacing = spacing.lineSpacing;
            paragraph.lineSpacingPoints = spacing.lineSpacingPoints;
            paragraph.spaceBeforePoints = spacing.spaceBeforePoints;
            paragraph.spaceAfterPoints = spacing.spaceAfterPoints;
        }
        for (const powerpoint::TextRun& run : frame.paragraphs[p].runs) {
            paragraph.runs.push_back({run.text, run.format.fontName, run.format.size > 0 ? run.format.size : 18.0,
                                      run.format.bold, run.format.italic});
        }
        block.paragraphs.push_back(std::move(paragraph));
    }
    return block;
}

struct Room {
    double width = 0;   // one column's
    double height = 0;  // all columns' together
};

Room RoomOf(const powerpoint::ShapeBounds& bounds, const powerpoint::BoxLayout& layout) {
    const double inner = bounds.width - layout.insetLeft - layout.insetRight;
    const int columns = std::max(1, layout.columns);
    const double column = (inner - (columns - 1) * layout.columnSpacingPoints) / columns;
    return {std::max(1.0, column), std::max(0.0, bounds.height - layout.insetTop - layout.insetBottom) * columns};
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

}  // namespace

platform::TextMeasure MeasureFrame(const powerpoint::Shape& shape, const powerpoint::TextFrame& frame,
                                   platform::TextMeasurer& measurer, double fontScale) {
    const powerpoint::BoxLayout layout = powerpoint::BoxLayoutOf(shape);
    const Room room = RoomOf(shape.Bounds().value_or(powerpoint::ShapeBounds{}), layout);
    return measurer.Measure(BlockOf(frame, layout, room.width, fontScale));
}

std::optional<BoxOverflow> OverflowOf(const powerpoint::Shape& shape, const powerpoint::TextFrame& frame,
                                      platform::TextMeasurer& measurer) {
    if (!shape.Bounds()) return std::nullopt;
    const powerpoint::BoxLayout layout = powerpoint::BoxLayoutOf(shape);
    // A box that grows with its text never overflows.
    if (layout.autofit == powerpoint::Autofit::ResizeShape) return std::nullopt;
    const Room room = RoomOf(*shape.Bounds(), layout);
    const platform::TextMeasure measure = measurer.Measure(BlockOf(frame, layout, room.width, 1.0));
    if (measure.lines == 0 || measure.heightPoints <= room.height + kTolerancePoints) return std::nullopt;
    BoxOverflow overflow;
    overflow.shape = &shape;
    overflow.bounds = *shape.Bounds();
    overflow.linesNeeded = measure.lines;
    const double pitch = measure.heightPoints / measure.lines;
    overflow.linesThatFit = static_cast<int>(std::floor((room.height + kTolerancePoints) / pitch));
    overflow.percentOver =
        room.height > 0 ? static_cast<int>(std::lround((measure.heightPoints / room.height - 1.0) * 100)) : 100;
    if (layout.autofit == powerpoint::Autofit::ShrinkText) {
        overflow.scaleNeededPercent = static_cast<int>(std::floor(ScaleThatFits(frame, layout, room, measurer) * 100));
    }
    overflow.substitutions = measure.substitutions;
    return overflow;
}

std::vector<BoxOverflow> FindOverflows(powerpoint::Presentation& presentation, platform::TextMeasurer& measurer) {
    std::vector<BoxOverflow> overflows;
    for (const FrameRef& frame : FramesInSequence(presentation, StoredTranslationSequence())) {
        if (frame.row >= 0 || !frame.shape->Bounds() || KeptSourcesOf(*frame.shape).empty()) continue;
        std::optional<BoxOverflow> overflow = OverflowOf(*frame.shape, *frame.frame, measurer);
        if (!overflow) continue;
        overflow->boxId = BoxIdOf(frame);
        overflow->place = PlaceText(*frame.place, Language::English) + ", " + frame.shape->Name();
        overflow->slide = SlideOf(*frame.place);
        overflows.push_back(std::move(*overflow));
    }
    return overflows;
}

}  // namespace addin
