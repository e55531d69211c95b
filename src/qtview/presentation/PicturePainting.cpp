// Decoding each picture once: thumbnails and the slide view paint the same pictures again and
// again, and a decoded photograph costs far more than drawing it.
#include "qtview/presentation/PicturePainting.h"

#include <QCache>
#include <QImage>
#include <QPainter>

#include <memory>

namespace qtview {
namespace {

struct Decoded {
    std::weak_ptr<const powerpoint::PictureSource> source;  // a freed source's address may come back
    QImage image;
};

constexpr qsizetype kCacheBytes = 128 * 1024 * 1024;

QCache<const powerpoint::PictureSource*, Decoded>& Cache() {
    static QCache<const powerpoint::PictureSource*, Decoded> cache(kCacheBytes);
    return cache;
}

QImage ImageOf(const powerpoint::PicturePtr& picture) {
    QCache<const powerpoint::PictureSource*, Decoded>& cache = Cache();
    if (Decoded* known = cache.object(picture.get()); known && known->source.lock() == picture) return known->image;
    const std::string bytes = picture->Bytes();
    QImage image = QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
    const qsizetype cost = std::max<qsizetype>(1, image.sizeInBytes());
    cache.insert(picture.get(), new Decoded{picture, image}, std::min(cost, kCacheBytes));
    return image;
}

}  // namespace

void PaintPicture(QPainter& painter, const powerpoint::PicturePtr& picture, const QRectF& box) {
    if (!picture || box.isEmpty()) return;
    const QImage image = ImageOf(picture);
    if (image.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(box, image);
    painter.restore();
}

}  // namespace qtview
