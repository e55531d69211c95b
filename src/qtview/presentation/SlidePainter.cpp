// Draws a page of a presentation from the presentation program's model.
#include "qtview/presentation/SlidePainter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>

#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

using powerpoint::Shape;
using powerpoint::ShapeBounds;

constexpr double kTextInsetPoints = 7.2;  // the inner margin of a text frame (0.1 inch)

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

// The frame's text laid out for a width in points.
void PaintText(QPainter& painter, const powerpoint::TextFrame& frame, const powerpoint::Presentation& presentation,
               const QRectF& box) {
    QTextDocument document;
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
    const QRectF inner = box.adjusted(kTextInsetPoints, kTextInsetPoints / 2, -kTextInsetPoints, -kTextInsetPoints / 2);
    painter.save();
    painter.translate(inner.topLeft());
    // Text sizes were given in points for a 72-dpi device; the document lays out at the screen's
    // resolution, so scale it back to page points.
    const double dpi = painter.device() ? painter.device()->logicalDpiY() : 96.0;
    painter.scale(72.0 / dpi, 72.0 / dpi);
    document.setTextWidth(std::max(1.0, inner.width() * dpi / 72.0));
    document.drawContents(&painter);
    painter.restore();
}

// Where shapes without a place go: one below the other, the page's width wide.
ShapeBounds StackedBounds(int index, int count, const powerpoint::Presentation& presentation) {
    const double margin = 36;
    const double height = (presentation.SlideHeight() - 2 * margin) / std::max(1, count);
    return {margin, margin + index * height, presentation.SlideWidth() - 2 * margin, height};
}

void PaintShape(QPainter& painter, const Shape& shape, const ShapeBounds& bounds,
                const powerpoint::Presentation& presentation, const Shape* highlighted) {
    const QRectF box(bounds.left, bounds.top, bounds.width, bounds.height);
    if (const powerpoint::Table* table = shape.GetTable()) {
        const double cellWidth = box.width() / std::max(1, table->Columns());
        const double cellHeight = box.height() / std::max(1, table->Rows());
        painter.setPen(QPen(QColor(120, 120, 120), 0.75));
        for (int r = 0; r < table->Rows(); ++r) {
            for (int c = 0; c < table->Columns(); ++c) {
                const QRectF cell(box.left() + c * cellWidth, box.top() + r * cellHeight, cellWidth, cellHeight);
                painter.drawRect(cell);
                PaintText(painter, table->Cell(r, c).text, presentation, cell);
            }
        }
    } else if (shape.Kind() == powerpoint::ShapeKind::Group) {
        const auto& items = shape.GroupItems();
        for (std::size_t i = 0; i < items.size(); ++i) {
            const ShapeBounds itemBounds =
                items[i]->Bounds().value_or(ShapeBounds{box.left(), box.top() + i * box.height() / items.size(), box.width(),
                                                        box.height() / items.size()});
            PaintShape(painter, *items[i], itemBounds, presentation, highlighted);
        }
    } else if (const powerpoint::TextFrame* text = shape.Text()) {
        PaintText(painter, *text, presentation, box);
    }
    if (&shape == highlighted) {
        painter.setPen(QPen(QColor(230, 120, 0), 2.5, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box.adjusted(-2, -2, 2, 2));
    }
}

}  // namespace

void SlidePainter::Paint(QPainter& painter, const powerpoint::Place& page, QSizeF size, const Shape* highlighted) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const double scale = std::min(size.width() / presentation_.SlideWidth(), size.height() / presentation_.SlideHeight());
    painter.scale(scale, scale);
    painter.fillRect(QRectF(0, 0, presentation_.SlideWidth(), presentation_.SlideHeight()),
                     QtColourOfRgb(presentation_.BackgroundColour()));
    const auto& shapes = page.Shapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        const ShapeBounds bounds =
            shapes[i]->Bounds().value_or(StackedBounds(static_cast<int>(i), static_cast<int>(shapes.size()), presentation_));
        PaintShape(painter, *shapes[i], bounds, presentation_, highlighted);
    }
    painter.restore();
}

}  // namespace qtview
