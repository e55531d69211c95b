// Pictures on a page: the model's image bytes decoded by Qt and drawn into the shape's place.
#pragma once
#include <QRectF>

#include "powerpoint/Picture.h"

class QPainter;

namespace qtview {

// Draws the picture stretched over `box`, as a presentation shows a picture in its frame;
// nothing when the image cannot be read or decoded. Decoded images are kept for the next paint.
void PaintPicture(QPainter& painter, const powerpoint::PicturePtr& picture, const QRectF& box);

}  // namespace qtview
