// The quality checks in the desktop program: the QA window's findings of the open deck, going to
// a finding's segment through the add-in's walk (an editing run opened there), the boxes that
// overflow outlined in the slide view, and after each Set/Close the saved segment's own checks
// run again with a new finding told in the presentation window's status bar.
#pragma once
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "addin/QualityCheck.h"
#include "addin/Segmenter.h"
#include "qtview/presentation/SlidePainter.h"
#include "qtview/qa/QaPanel.h"

class QTimer;

namespace platform {
class TextMeasurer;
}
namespace powerpoint {
class Application;
class Place;
class Presentation;
}  // namespace powerpoint
namespace qtview {
class PresentationWindow;
}

namespace desktop {

class DeckQa {
public:
    DeckQa(powerpoint::Application& program, qtview::PresentationWindow& window, platform::TextMeasurer& measurer);
    ~DeckQa();
    DeckQa(const DeckQa&) = delete;
    DeckQa& operator=(const DeckQa&) = delete;

    // Every check on the active presentation; its overflowing boxes are outlined from now on.
    std::vector<addin::DeckFinding> Run();
    std::vector<qtview::QaRow> Rows();
    // Opens the editing window on the finding's segment (a box's first segment for an overflow).
    void Open(const qtview::QaRow& row);
    // The overflowing boxes of the last run on `page`.
    std::vector<powerpoint::ShapeBounds> OutlinesOn(const powerpoint::Presentation& presentation,
                                                    const powerpoint::Place& page) const;
    // Looks whether a segment was saved since the last look, and checks it again when so.
    void FollowSaves();
    // The saved segment at `location`: its own checks and its box's overflow; its findings
    // replace what the last run said of it, and one not said before is told in the status bar.
    void CheckSavedSegment(const std::string& location);

    const addin::Segmenter& segmenter() const { return segmenter_; }

private:
    addin::QaOptions Options() const;
    powerpoint::Presentation* Active() const;

    powerpoint::Application& program_;
    qtview::PresentationWindow& window_;
    platform::TextMeasurer& measurer_;
    addin::Segmenter segmenter_;
    const powerpoint::Presentation* checked_ = nullptr;  // the presentation the findings are of
    std::vector<addin::DeckFinding> findings_;
    const powerpoint::Presentation* followed_ = nullptr;  // the presentation whose saves are followed
    std::string lastSave_;  // the last-edit tag and its page's fingerprint, as last looked at
    QTimer* follow_;
};

}  // namespace desktop
