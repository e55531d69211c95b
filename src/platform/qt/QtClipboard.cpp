// The desktop clipboard in the three formats the system exchanges: rich text under the MIME
// types word processors offer, pictures as images (and their bytes as given), plain text.
#include "platform/qt/QtClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

namespace platform {
namespace {

// Moves data between byte strings and the desktop clipboard, offering one value under several MIME
// types where programs differ. SetData copies what the clipboard holds, adds or replaces one
// format and hands the whole set back; GetData reads the live contents and tries the types in a
// fixed order. No state is kept here, so what another program puts on the clipboard is seen at the
// next call.
constexpr const char* kRtfTypes[] = {"text/rtf", "application/rtf", "text/richtext"};
constexpr const char* kPictureBytes = "application/x-pelorin-picture";

QByteArray BytesOf(const std::string& data) { return QByteArray(data.data(), static_cast<qsizetype>(data.size())); }
std::string StringOf(const QByteArray& bytes) { return std::string(bytes.constData(), static_cast<size_t>(bytes.size())); }

// The clipboard owns its current data and drops it when new data is set, so the formats to keep
// need a fresh object. A null source gives an empty one.
QMimeData* CopyOf(const QMimeData* source) {
    auto* copy = new QMimeData;
    if (!source) return copy;
    for (const QString& type : source->formats()) copy->setData(type, source->data(type));
    if (source->hasImage()) copy->setImageData(source->imageData());
    return copy;
}

}  // namespace

void QtClipboard::Clear() { QGuiApplication::clipboard()->clear(); }

void QtClipboard::SetData(ClipboardFormat format, std::string data) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    QMimeData* mime = CopyOf(clipboard->mimeData());
    switch (format) {
    case ClipboardFormat::Text: mime->setText(QString::fromUtf8(BytesOf(data))); break;
    case ClipboardFormat::RichText:
        for (const char* type : kRtfTypes) mime->setData(type, BytesOf(data));
        break;
    case ClipboardFormat::Picture: {
        mime->setData(kPictureBytes, BytesOf(data));
        QImage image;
        // Bytes that Qt cannot decode as an image still travel under kPictureBytes.
        if (image.loadFromData(BytesOf(data))) mime->setImageData(image);
        break;
    }
    }
    // The clipboard takes ownership of `mime`; it must not be deleted here.
    clipboard->setMimeData(mime);
}

std::optional<std::string> QtClipboard::GetData(ClipboardFormat format) const {
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    if (!mime) return std::nullopt;
    switch (format) {
    case ClipboardFormat::Text:
        if (mime->hasText()) return mime->text().toStdString();
        break;
    case ClipboardFormat::RichText:
        // The first type present wins, in the order of kRtfTypes.
        for (const char* type : kRtfTypes)
            if (mime->hasFormat(type)) return StringOf(mime->data(type));
        break;
    case ClipboardFormat::Picture: {
        // The bytes given to SetData come back unchanged. A picture without them, as from another
        // program, is encoded as PNG instead.
        if (mime->hasFormat(kPictureBytes)) return StringOf(mime->data(kPictureBytes));
        if (!mime->hasImage()) break;
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        qvariant_cast<QImage>(mime->imageData()).save(&buffer, "PNG");
        return StringOf(png);
    }
    }
    return std::nullopt;
}

}  // namespace platform
