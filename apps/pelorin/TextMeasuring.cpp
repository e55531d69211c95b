// The command line's text measurer and slide pictures.
#include "TextMeasuring.h"

#ifdef PELORIN_QT_TEXT
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/qt/QtTextMeasurer.h"
#include "qtview/presentation/SlidePainter.h"
#endif

namespace pelorin_tool {

#ifdef PELORIN_QT_TEXT
namespace {

constexpr int kPictureWidth = 960;  // pixels: sharp beside the findings, small in the page
// JPEG, not PNG: compressing 200 slides with zlib takes seconds, the JPEG encoder a fraction;
// text stays readable at this quality, and the outlines are drawn by the page, not in the picture.
constexpr int kJpegQuality = 85;

std::string DataUriOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (image.save(&buffer, "JPG", kJpegQuality)) return "data:image/jpeg;base64," + bytes.toBase64().toStdString();
    // A Qt without its JPEG plugin still writes PNG.
    bytes.clear();
    buffer.seek(0);
    if (image.save(&buffer, "PNG")) return "data:image/png;base64," + bytes.toBase64().toStdString();
    return {};
}

void StartQt() {
    static int argc = 1;
    static char name[] = "pelorin";
    static char* argv[] = {name, nullptr};
    static const std::unique_ptr<QGuiApplication> application = [] {
        // No window is shown: the offscreen platform has the same fonts and needs no display.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        // Qt's notes about its own set-up (a runtime directory it made) are no business of the
        // tool's output; real failures still reach standard error.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
            if (type == QtCriticalMsg || type == QtFatalMsg) std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
        });
        return std::make_unique<QGuiApplication>(argc, argv);
    }();
}

}  // namespace
#endif

platform::TextMeasurer* CommandLineMeasurer() {
#ifdef PELORIN_QT_TEXT
    StartQt();
    static platform::qt::QtTextMeasurer measurer;
    return &measurer;
#else
    return nullptr;
#endif
}

std::vector<addin::SlidePicture> SlidePictures(const powerpoint::Presentation& presentation, const std::set<int>& slides) {
    std::vector<addin::SlidePicture> pictures;
#ifdef PELORIN_QT_TEXT
    StartQt();
    const qtview::SlidePainter painter(presentation);
    const double ratio = presentation.SlideWidth() > 0 ? presentation.SlideHeight() / presentation.SlideWidth() : 0.75;
    const QSize size(kPictureWidth, std::max(1, static_cast<int>(std::lround(kPictureWidth * ratio))));
    for (int slide : slides) {
        if (slide < 1 || slide > static_cast<int>(presentation.Slides().size())) continue;
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter canvas(&image);
            painter.Paint(canvas, presentation.Slides()[static_cast<std::size_t>(slide - 1)]->Content(), QSizeF(size));
        }
        pictures.push_back({slide, DataUriOf(image)});
    }
#else
    for (int slide : slides) pictures.push_back({slide, {}});
#endif
    return pictures;
}

}  // namespace pelorin_tool
