// Draws a page of a presentation from the presentation program's model.
#include "qtview/presentation/SlidePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <string>

#include "powerpoint/BoxLayout.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "qtview/ViewMetrics.h"
#include "qtview/presentation/PicturePainting.h"

namespace qtview {
namespace {

using powerpoint::Shape;
using powerpoint::ShapeBounds;

constexpr double kTextInsetPoints = 7.2;  // the inner margin of a text frame (0.1 inch)

// A run with a baseline offset is drawn at two thirds of its size, so 18 points become 12. The
// floor of 1 point is there because QFont accepts only sizes above zero.
QTextCharFormat FormatOf(const powerpoint::RunFormat& run, const powerpoint::Presentation& presentation) {
    QTextCharFormat format;
    QFont font(QString::fromStdString(run.fontName));
    // Sizes are in points of the page; the painter's scale turns them into pixels.
    font.setPointSizeF(std::max(1.0, double(run.size) * (run.baselineOffset != 0 ? 2.0 / 3.0 : 1.0)));
    font.setBold(run.bold);
    font.setItalic(run.italic);
    font.setUnderline(run.underline);
    format.setFont(font, QTextCharFormat::FontPropertiesAll);
    if (run.baselineOffset != 0) format.setBaselineOffset(run.baselineOffset);
    format.setForeground(QtColourOfRgb(presentation.RgbOf(run.colour)));
    return format;
}

// The margins of a text box (0.1 inch at the sides, half that at top and bottom), in points.
struct Insets {
    double left = kTextInsetPoints, top = kTextInsetPoints / 2, right = kTextInsetPoints, bottom = kTextInsetPoints / 2;
};

// The frame's text as a document, laid out at the device's resolution for a width in points.
void LayOut(QTextDocument& document, const powerpoint::TextFrame& frame, const powerpoint::Presentation& presentation,
            double widthPoints, double dpi) {
    document.setDocumentMargin(0);
    QTextCursor cursor(&document);
    bool first = true;
    for (const powerpoint::Paragraph& paragraph : frame.paragraphs) {
        if (!first) cursor.insertBlock();
        first = false;
        for (const powerpoint::TextRun& run : paragraph.runs) {
            QString text = QString::fromStdString(run.text);
            text.replace(QChar('\v'), QChar(QChar::LineSeparator));
            cursor.insertText(text, FormatOf(run.format, presentation));
        }
    }
    document.setTextWidth(std::max(1.0, widthPoints * dpi / 72.0));
}

double DpiOf(const QPainter& painter) { return painter.device() ? painter.device()->logicalDpiY() : 96.0; }

// The height in points the frame's text takes in a box of `width` points less its insets.
double TextHeight(const QPainter& painter, const powerpoint::TextFrame& frame, const powerpoint::Presentation& presentation,
                  double width, const Insets& insets) {
    const double dpi = DpiOf(painter);
    QTextDocument document;
    LayOut(document, frame, presentation, width - insets.left - insets.right, dpi);
    return document.size().height() * 72.0 / dpi;
}

// The frame's text laid out for a width in points.
void PaintText(QPainter& painter, const powerpoint::TextFrame& frame, const powerpoint::Presentation& presentation,
               const QRectF& box, const Insets& insets = {}) {
    const QRectF inner = box.adjusted(insets.left, insets.top, -insets.right, -insets.bottom);
    // Text sizes were given in points for a 72-dpi device; the document lays out at the screen's
    // resolution, so scale it back to page points.
    const double dpi = DpiOf(painter);
    QTextDocument document;
    LayOut(document, frame, presentation, inner.width(), dpi);
    painter.save();
    painter.translate(inner.topLeft());
    painter.scale(72.0 / dpi, 72.0 / dpi);
    document.drawContents(&painter);
    painter.restore();
}

Insets InsetsOf(const powerpoint::BoxLayout& layout) { return {layout.insetLeft, layout.insetTop, layout.insetRight, layout.insetBottom}; }

// A table's cells at their columns' widths, each row as tall as the file says or as its tallest
// cell's text needs, as the presentation program grows them; a cell being typed shows the
// typed text. A table without a place of its own is an even grid in the place it is given.
void PaintTable(QPainter& painter, const Shape& shape, const QRectF& box, const powerpoint::Presentation& presentation,
                const SlideOverlay* overlay) {
    const powerpoint::Table& table = *shape.GetTable();
    const auto textOf = [&](int r, int c) -> const powerpoint::TextFrame& {
        const bool previewed = overlay && overlay->previewText && overlay->previewShape == &shape && overlay->previewRow == r &&
                               overlay->previewColumn == c;
        return previewed ? *overlay->previewText : table.Cell(r, c).text;
    };
    painter.setPen(QPen(QColor(120, 120, 120), 0.75));
    if (!shape.Bounds()) {
        const double width = box.width() / std::max(1, table.Columns());
        const double height = box.height() / std::max(1, table.Rows());
        for (int r = 0; r < table.Rows(); ++r) {
            for (int c = 0; c < table.Columns(); ++c) {
                const QRectF cell(box.left() + c * width, box.top() + r * height, width, height);
                painter.drawRect(cell);
                PaintText(painter, textOf(r, c), presentation, cell);
            }
        }
        return;
    }
    // A cell merged into its neighbour has no box: it is drawn as part of it.
    const std::vector<std::optional<powerpoint::CellBox>> boxes = powerpoint::CellBoxesOf(shape);
    const auto boxAt = [&](int r, int c) -> const std::optional<powerpoint::CellBox>& {
        return boxes[static_cast<std::size_t>(r * table.Columns() + c)];
    };
    std::vector<double> rows = powerpoint::TableGridOf(shape).rowHeights;
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < table.Columns(); ++c) {
            const std::optional<powerpoint::CellBox>& cell = boxAt(r, c);
            if (!cell || cell->layout.flow != powerpoint::TextFlow::Horizontal || !textOf(r, c).HasText()) continue;
            const Insets insets = InsetsOf(cell->layout);
            const double needed = TextHeight(painter, textOf(r, c), presentation, cell->bounds.width, insets) + insets.top + insets.bottom;
            const auto last = static_cast<std::size_t>(r + cell->rowSpan - 1);
            const double above = std::accumulate(rows.begin() + r, rows.begin() + static_cast<std::ptrdiff_t>(last), 0.0);
            rows[last] = std::max(rows[last], needed - above);
        }
    }
    for (int r = 0; r < table.Rows(); ++r) {
        for (int c = 0; c < table.Columns(); ++c) {
            const std::optional<powerpoint::CellBox>& cell = boxAt(r, c);
            if (!cell) continue;
            const double top = box.top() + std::accumulate(rows.begin(), rows.begin() + r, 0.0);
            const double height = std::accumulate(rows.begin() + r, rows.begin() + r + cell->rowSpan, 0.0);
            const QRectF rect(cell->bounds.left, top, cell->bounds.width, height);
            painter.drawRect(rect);
            PaintText(painter, textOf(r, c), presentation, rect, InsetsOf(cell->layout));
        }
    }
}

// Where shapes without a place go: one below the other, the page's width wide.
ShapeBounds StackedBounds(int index, int count, const powerpoint::Presentation& presentation) {
    const double margin = 36;
    // On a page 540 points high with 3 shapes each gets (540 - 72) / 3 = 156 points, so the shape
    // at index 1 starts at 36 + 156 = 192.
    const double height = (presentation.SlideHeight() - 2 * margin) / std::max(1, count);
    return {margin, margin + index * height, presentation.SlideWidth() - 2 * margin, height};
}

void PaintShape(QPainter& painter, const Shape& shape, const ShapeBounds& bounds,
                const powerpoint::Presentation& presentation, const Shape* highlighted, const SlideOverlay* overlay = nullptr) {
    const QRectF box(bounds.left, bounds.top, bounds.width, bounds.height);
    PaintPicture(painter, shape.Picture(), box);
    if (shape.GetTable()) {
        PaintTable(painter, shape, box, presentation, overlay);
    } else if (shape.Kind() == powerpoint::ShapeKind::Group) {
        const auto& items = shape.GroupItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ShapeBounds itemBounds =
                items[i]->Bounds().value_or(ShapeBounds{box.left(), box.top() + i * box.height() / items.size(), box.width(),
                                                        box.height() / items.size()});
            PaintShape(painter, *items[i], itemBounds, presentation, highlighted, overlay);
        }
    } else if (overlay && overlay->previewText && overlay->previewShape == &shape) {
        PaintText(painter, *overlay->previewText, presentation, box);
    } else if (const powerpoint::TextFrame* text = shape.Text()) {
        PaintText(painter, *text, presentation, box);
    }
    if (&shape == highlighted) {
        painter.setPen(QPen(QColor(230, 120, 0), 2.5, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(-2, -2, 2, 2));
    }
}

// A box whose text no longer fits: red, solid, outside the box so its text stays readable.
void OutlineOverflow(QPainter& painter, const ShapeBounds& bounds) {
    painter.setPen(QPen(QColor(220, 30, 30), 3.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(bounds.left, bounds.top, bounds.width, bounds.height).adjusted(-4, -4, 4, 4));
}

// The shifted seed makes the result depend on the order of the values as well as on the values
// themselves.
void Mix(std::size_t& seed, std::size_t value) { seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2); }

void MixFrame(std::size_t& seed, const powerpoint::TextFrame& frame) {
    for (const powerpoint::Paragraph& paragraph : frame.paragraphs) {
        // Mixing in the run count marks where each paragraph starts, so moving a run to the next
        // paragraph feeds different values into the hash.
        Mix(seed, paragraph.runs.size());
        for (const powerpoint::TextRun& run : paragraph.runs) {
            const powerpoint::RunFormat& f = run.format;
            Mix(seed, std::hash<std::string>{}(run.text));
            Mix(seed, std::hash<std::string>{}(f.fontName));
            Mix(seed, std::hash<float>{}(f.size));
            // Each flag has its own bit, so combinations stay distinct: bold with underline gives
            // 5.
            Mix(seed, (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u));
            Mix(seed, static_cast<std::size_t>(f.baselineOffset));
            // Scheme indexes are moved above the 24-bit RGB range, so scheme colour 5 is not
            // mistaken for the RGB value 5.
            Mix(seed, f.colour.kind == powerpoint::TextColour::Kind::Rgb ? f.colour.rgb : 0x1000000u + f.colour.schemeIndex);
        }
    }
}

void MixShape(std::size_t& seed, const Shape& shape) {
    Mix(seed, reinterpret_cast<std::uintptr_t>(&shape));
    if (const auto& bounds = shape.Bounds()) {
        for (double v : {bounds->left, bounds->top, bounds->width, bounds->height}) Mix(seed, std::hash<double>{}(v));
    }
    if (const powerpoint::TextFrame* text = shape.Text()) MixFrame(seed, *text);
    Mix(seed, reinterpret_cast<std::uintptr_t>(shape.Picture().get()));
    if (const powerpoint::Table* table = shape.GetTable()) {
        for (int r = 0; r < table->Rows(); ++r)
            for (int c = 0; c < table->Columns(); ++c) MixFrame(seed, table->Cell(r, c).text);
    }
    for (const auto& item : shape.GroupItems()) MixShape(seed, *item);
}

}  // namespace

std::vector<const powerpoint::Place*> PagesBeneath(const powerpoint::Presentation& presentation, const powerpoint::Place& page) {
    std::vector<const powerpoint::Place*> beneath;
    if (!page.BasePage()) {
        // A slide not known to rest on a layout (one made in the program) shows the slide master.
        const powerpoint::Place* master = presentation.Master(powerpoint::PlaceKind::SlideMaster);
        if (page.Kind() == powerpoint::PlaceKind::Slide && master && master != &page) beneath.push_back(master);
        return beneath;
    }
    // A slide rests on a layout, a layout on a master: never deeper, whatever a file links.
    constexpr std::size_t kDeepest = 2;
    for (const powerpoint::Place* on = &page; on->ShowsBaseShapes() && on->BasePage() && beneath.size() < kDeepest;
         on = on->BasePage()) {
        beneath.insert(beneath.begin(), on->BasePage());
    }
    return beneath;
}

std::size_t PageFingerprint(const powerpoint::Presentation& presentation, const powerpoint::Place& page) {
    std::size_t seed = page.Shapes().size();
    for (const auto& shape : page.Shapes()) MixShape(seed, *shape);
    for (const powerpoint::Place* beneath : PagesBeneath(presentation, page)) {
        Mix(seed, reinterpret_cast<std::uintptr_t>(beneath));
        for (const auto& shape : beneath->Shapes())
            if (!shape->Placeholder()) MixShape(seed, *shape);
    }
    return seed;
}

void SlidePainter::Paint(QPainter& painter, const powerpoint::Place& page, QSizeF size, const Shape* highlighted) const {
    Paint(painter, page, size, highlighted, SlideOverlay{});
}

void SlidePainter::Paint(QPainter& painter, const powerpoint::Place& page, QSizeF size, const Shape* highlighted,
                         const SlideOverlay& overlay) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double scale = std::min(size.width() / presentation_.SlideWidth(), size.height() / presentation_.SlideHeight());
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, presentation_.SlideWidth(), presentation_.SlideHeight()),
                     QtColourOfRgb(presentation_.BackgroundColour()));
    // A slide shows its master's own shapes and then its layout's beneath its own; their
    // placeholders stand for the slide's text and are not drawn.
    for (const powerpoint::Place* beneath : PagesBeneath(presentation_, page)) {
        for (const auto& shape : beneath->Shapes()) {
            if (shape->Placeholder() || !shape->Bounds()) continue;
            PaintShape(painter, *shape, *shape->Bounds(), presentation_, highlighted);
        }
    }
    const auto& shapes = page.Shapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const ShapeBounds bounds =
            shapes[i]->Bounds().value_or(StackedBounds(static_cast<int>(i), static_cast<int>(shapes.size()), presentation_));
        PaintShape(painter, *shapes[i], bounds, presentation_, highlighted, &overlay);
    }
    for (const ShapeBounds& bounds : overlay.overflowing) OutlineOverflow(painter, bounds);
    painter.restore();
}

}  // namespace qtview
