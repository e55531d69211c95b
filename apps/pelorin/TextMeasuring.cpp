// The command line's text measurer.
#include "TextMeasuring.h"

#ifdef PELORIN_QT_TEXT
#include <QByteArray>
#include <QGuiApplication>

#include <cstdio>
#include <memory>

#include "platform/qt/QtTextMeasurer.h"
#endif

namespace pelorin_tool {

platform::TextMeasurer* CommandLineMeasurer() {
#ifdef PELORIN_QT_TEXT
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
    static platform::qt::QtTextMeasurer measurer;
    return &measurer;
#else
    return nullptr;
#endif
}

}  // namespace pelorin_tool
