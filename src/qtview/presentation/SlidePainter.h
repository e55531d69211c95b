// Draws a page of a presentation (a slide, a notes page, a master) from the presentation
// program's model: the background, pictures, every shape's text in its fonts, sizes and colours at the
// shape's place, tables as grids of cells at their columns' widths and rows' heights, and a frame
// around the shape being translated.
#pragma once
#include <QSizeF>

#include <cstddef>
#include <vector>

#include "powerpoint/Shape.h"

class QPainter;

namespace powerpoint {
class Place;
class Presentation;
class Shape;
}  // namespace powerpoint

namespace qtview {

// The pages whose own shapes show beneath `page`, in drawing order: a slide's master, then its
// layout, as far as neither the slide nor the layout hides them; the slide master for a slide
// not known to rest on a layout.
std::vector<const powerpoint::Place*> PagesBeneath(const powerpoint::Presentation& presentation, const powerpoint::Place& page);

// A value that changes whenever what SlidePainter draws of `page` changes (its shapes, their
// places, their text and its formatting, and the own shapes of the pages beneath it), so a view
// repaints only pages that changed.
std::size_t PageFingerprint(const powerpoint::Presentation& presentation, const powerpoint::Place& page);

// What a view draws over a page beyond the model: a text frame standing in a shape's place or
// in one of a table's cells (a target being typed, drawn, not saved) and boxes or cells outlined
// as overflowing.
struct SlideOverlay {
    const powerpoint::Shape* previewShape = nullptr;
    const powerpoint::TextFrame* previewText = nullptr;  // drawn in place of the shape's own text
    int previewRow = -1, previewColumn = -1;             // the cell it stands in; -1: the shape's own text
    std::vector<powerpoint::ShapeBounds> overflowing;   // points on the page
};

class SlidePainter {
public:
    explicit SlidePainter(const powerpoint::Presentation& presentation) : presentation_(presentation) {}
    // Paints `page` scaled into a rectangle of `size` pixels at the painter's origin.
    void Paint(QPainter& painter, const powerpoint::Place& page, QSizeF size,
               const powerpoint::Shape* highlighted = nullptr) const;
    void Paint(QPainter& painter, const powerpoint::Place& page, QSizeF size, const powerpoint::Shape* highlighted,
               const SlideOverlay& overlay) const;

private:
    const powerpoint::Presentation& presentation_;
};

}  // namespace qtview
