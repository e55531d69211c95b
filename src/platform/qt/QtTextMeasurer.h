// The text measurer on Qt's text engine (QTextLayout over the fontconfig faces), the engine the
// slide view draws with. Needs a QGuiApplication; the offscreen platform will do.
#pragma once
#include <map>
#include <string>

#include "platform/TextMeasurer.h"

namespace platform::qt {

class QtTextMeasurer : public TextMeasurer {
public:
    TextMeasure Measure(const TextBlock& block) override;

private:
    // The face Qt sets a named font in, by name (asked once per font).
    std::string FaceFor(const std::string& name);
    std::map<std::string, std::string> faces_;
    // A bullet's advance in points, by its text and font (a deck has few of them).
    double BulletWidth(const MeasuredRun& bullet, double scale);
    std::map<std::string, double> bulletWidths_;
};

}  // namespace platform::qt
