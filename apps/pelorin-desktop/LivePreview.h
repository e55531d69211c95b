// The slide as it will be delivered while the translator types: the editing window's target
// stands in the open segment's place in the slide view (drawn, never written into the deck), and
// the box (or the table cell) is outlined the moment the text no longer fits. Follows the target box's changes and
// redraws on the event loop's next pass.
#pragma once
#include <QObject>

#include <optional>
#include <string>

#include "addin/TextFrames.h"
#include "powerpoint/Shape.h"
#include "powerpoint/TextModel.h"
#include "qtview/presentation/SlidePainter.h"

namespace platform {
class TextMeasurer;
}
namespace powerpoint {
class Application;
class Place;
class Presentation;
}  // namespace powerpoint
namespace rtfbox {
class RtfBox;
}
namespace qtview {
class PresentationWindow;
}

namespace desktop {

class LivePreview {
public:
    LivePreview(powerpoint::Application& program, qtview::PresentationWindow& window, platform::TextMeasurer& measurer);
    ~LivePreview();
    LivePreview(const LivePreview&) = delete;
    LivePreview& operator=(const LivePreview&) = delete;

    // The preview on `page`, when the open segment is there: its box's text with the target in
    // the segment's place, and the box outlined when that text overflows it.
    void AddTo(qtview::SlideOverlay& overlay, const powerpoint::Presentation& presentation,
               const powerpoint::Place& page) const;
    // Builds the preview from the target box as it is now (the target box's changes call it).
    void Update();
    // Only while the editing window is shown: once it is hidden the slide is the deck's again.
    bool Showing() const;
    bool Overflowing() const { return Showing() && preview_->overflows; }
    // The box's text as the preview draws it; nullptr while none is shown.
    const powerpoint::TextFrame* Text() const { return Showing() ? &preview_->text : nullptr; }
    // The box the text stands in, in points on the page: the shape's, or the cell's in its table;
    // nothing while no preview is shown.
    std::optional<powerpoint::ShapeBounds> Box() const;

private:
    void Follow(rtfbox::RtfBox* box);
    void QueueUpdate();

    struct Preview {
        const powerpoint::Presentation* presentation = nullptr;
        const powerpoint::Place* place = nullptr;
        const powerpoint::Shape* shape = nullptr;  // the table, for a cell
        int row = -1, column = -1;                  // the cell's; -1 for the shape's own text
        powerpoint::TextFrame text;
        bool overflows = false;
    };
    powerpoint::Application& program_;
    qtview::PresentationWindow& window_;
    platform::TextMeasurer& measurer_;
    std::optional<Preview> preview_;
    // The open segment's frame, found once per segment.
    std::string segmentKey_;
    std::optional<addin::FrameRef> frame_;
    rtfbox::RtfBox* followed_ = nullptr;
    int boxWatch_ = 0;
    int formWatch_ = -1;
    bool queued_ = false;
    QObject queue_;  // the queued update goes with it
};

}  // namespace desktop
