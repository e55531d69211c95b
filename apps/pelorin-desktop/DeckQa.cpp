// The quality checks in the desktop program.
#include "DeckQa.h"

#include <QStatusBar>
#include <QTimer>

#include "addin/AddInTexts.h"
#include "addin/KeptSources.h"
#include "addin/MemoryLanguage.h"
#include "addin/OverflowCheck.h"
#include "addin/PelorinProject.h"
#include "addin/PresentationSegments.h"
#include "addin/TextFrames.h"
#include "addin/TranslationSequence.h"
#include "automation/Activation.h"
#include "automation/Error.h"
#include "corvane/CorvaneTypeLib.h"
#include "host/AddInMacros.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/Application.h"
#include "powerpoint/BoxLayout.h"
#include "powerpoint/Presentation.h"
#include "qtview/presentation/PresentationWindow.h"

namespace desktop {
namespace {

namespace checks = corvane::checks;

// Checks the active presentation, keeps the findings, and serves them as list rows, slide outlines
// and status messages. Run checks the whole deck and replaces findings_. Between such runs a timer
// calls FollowSaves, which recognises a saved segment by the last-edit tag and its page's
// fingerprint, and CheckSavedSegment then replaces the findings of that segment and its box.
// checked_ remembers the presentation checked last, so that OutlinesOn gives no outlines for
// another one. Open leads from a row back to the editing run.
constexpr int kFollowIntervalMs = 250;  // as often as the presentation window follows the model
constexpr int kStatusMs = 10000;

// The last field is the location or, where the finding has none, the unit id; Open accepts both.
qtview::QaRow RowOf(const addin::DeckFinding& finding) {
    return {QString::fromUtf8(checks::CheckName(finding.finding.check)),
            QString::fromUtf8(checks::SeverityName(finding.finding.severity)),
            finding.slide,
            QString::fromStdString(finding.place),
            QString::fromStdString(finding.message),
            QString::fromStdString(finding.location.empty() ? finding.unitId : finding.location)};
}

bool IsOverflow(const addin::DeckFinding& finding) { return finding.finding.check == checks::Check::Overflow; }

// Where a frame's text stands on its page: its shape's box, or for a table cell the cell's.
std::optional<powerpoint::ShapeBounds> BoxOf(const addin::FrameRef& frame) {
    if (frame.row < -1) return std::nullopt;  // an alternative text stands nowhere
    // Row -1 is the shape's own text; rows from 0 up are table cells.
    if (frame.row < 0) return frame.shape->Bounds();
    const std::optional<powerpoint::CellBox> cell = powerpoint::CellBoxOf(*frame.shape, frame.row, frame.column);
    return cell ? std::optional(cell->bounds) : std::nullopt;
}

// The frame a location names, in the stored translation sequence.
std::optional<addin::FrameRef> FrameAt(powerpoint::Presentation& presentation, const std::string& location) {
    addin::Location place;
    if (!addin::ParseLocation(location, place)) return std::nullopt;
    for (const addin::FrameRef& frame : addin::FramesInSequence(presentation, addin::StoredTranslationSequence()))
        if (addin::SameFrame(frame, place)) return frame;
    return std::nullopt;
}

// The segmentation rules of the add-in the program has loaded (beside its file), so the checks
// cut segments as the editing runs do.
addin::Segmenter LoadedAddInRules(powerpoint::Application& program) {
    powerpoint::AddIns& addIns = program.GetAddIns();
    // The collection counts from 1, not from 0.
    for (int i = 1; i <= addIns.Count(); ++i) {
        const powerpoint::AddIn& addIn = addIns.Item(automation::Variant(i));
        if (addIn.ProjectName() == "Pelorin")
            return addin::Segmenter::FromFile(addin::SegmentationRulesPath(addIn.FullName()));
    }
    // Reached when no loaded add-in has that project name.
    return addin::Segmenter::FromFile(addin::SegmentationRulesPath(host::AddInFilePath()));
}

// The page a location is on: a slide straight from its number (looked at four times a second),
// any other page through its frame.
const powerpoint::Place* PageAt(powerpoint::Presentation& presentation, const std::string& location) {
    addin::Location place;
    // A null result is ordinary: the tag may be empty or may not parse.
    if (location.empty() || !addin::ParseLocation(location, place)) return nullptr;
    if (place.kind == static_cast<int>(powerpoint::PlaceKind::Slide)) {
        const auto& slides = presentation.Slides();
        // Locations count slides from 1, the vector from 0. The range is tested because a location
        // can outlive its slide: in a deck of three, slide 3 reads slides[2] and slide 4 gives
        // null.
        return place.slide >= 1 && place.slide <= static_cast<int>(slides.size()) ? &slides[place.slide - 1]->Content() : nullptr;
    }
    const std::optional<addin::FrameRef> frame = FrameAt(presentation, location);
    return frame ? frame->place : nullptr;
}

}  // namespace

DeckQa::DeckQa(powerpoint::Application& program, qtview::PresentationWindow& window, platform::TextMeasurer& measurer)
    : program_(program), window_(window), measurer_(measurer),
      segmenter_(LoadedAddInRules(program)), follow_(new QTimer) {
    QObject::connect(follow_, &QTimer::timeout, [this] { FollowSaves(); });
    follow_->start(kFollowIntervalMs);
    // The first look takes the state of a deck that is already open as the starting point, without
    // waiting for the timer.
    FollowSaves();
}

// The timer has no parent to delete it. Deleting it also ends the connection, whose lambda holds
// this object's pointer.
DeckQa::~DeckQa() { delete follow_; }

// Asked anew at each use instead of kept, as the active deck can change or close between two timer
// ticks. Callers have to test for null.
powerpoint::Presentation* DeckQa::Active() const {
    if (!program_.Running() || !program_.HasActiveWindow()) return nullptr;
    try {
        return &program_.ActivePresentation();
    } catch (const automation::Error&) {
        return nullptr;
    }
}

addin::QaOptions DeckQa::Options() const {
    addin::QaOptions options;
    // The memory's target language reads the numbers of a target its runs do not mark.
    options.fallbackTargetLanguage = addin::MemoryTargetLanguage();
    options.messageLanguage = addin::StoredMessageLanguage();
    options.measurer = &measurer_;
    return options;
}

std::vector<addin::DeckFinding> DeckQa::Run() {
    powerpoint::Presentation* presentation = Active();
    // Cleared before the test for a deck, so that a run without one leaves no old findings behind.
    findings_.clear();
    checked_ = presentation;
    if (presentation) {
        findings_ = addin::CheckPresentation(*presentation, segmenter_, Options(), addin::OpenMemoryChecks());
        // Dropped here, so that rows, outlines and the later comparison with known findings do not
        // see ignored ones.
        std::erase_if(findings_, [](const addin::DeckFinding& finding) { return finding.ignored; });
    }
    // Repainted even when nothing was found, to take away the outlines of the run before.
    window_.RepaintSlide();
    return findings_;
}

std::vector<qtview::QaRow> DeckQa::Rows() {
    std::vector<qtview::QaRow> rows;
    // Filling the list runs the full check again; it does not show the findings already kept.
    for (const addin::DeckFinding& finding : Run()) rows.push_back(RowOf(finding));
    return rows;
}

void DeckQa::Open(const qtview::QaRow& row) {
    powerpoint::Presentation* presentation = Active();
    if (!presentation || row.location.isEmpty()) return;
    std::string location = row.location.toStdString();
    // An overflow names its box: the editing run starts at the box's first segment.
    addin::Location parsed;
    if (!addin::ParseLocation(location, parsed)) {
        // The dash ends the box's id: without it, an id ending in 7 would also match the segments
        // of one ending in 71.
        const std::string prefix = location + "-";
        // Emptied so that a box whose segments are gone since the row was made is recognised after
        // the loop, and nothing is opened.
        location.clear();
        for (const addin::PresentationSegment& segment : addin::CollectSegments(*presentation, segmenter_)) {
            if (segment.unitId.compare(0, prefix.size(), prefix) == 0) {
                location = segment.location;
                break;
            }
        }
        if (location.empty()) return;
    }
    try {
        std::vector<automation::Variant> args{automation::Variant(location)};
        // The editing run is called by its macro name, so a failed call comes back as an
        // automation error and is shown in the status bar.
        program_.Run("Pelorin!modMain.PPWinOpenAt", args);
    } catch (const automation::Error& error) {
        window_.statusBar()->showMessage(QString::fromStdString(error.description()), kStatusMs);
    }
}

std::vector<powerpoint::ShapeBounds> DeckQa::OutlinesOn(const powerpoint::Presentation& presentation,
                                                        const powerpoint::Place& page) const {
    std::vector<powerpoint::ShapeBounds> outlines;
    // Findings carry slide numbers, which mean nothing on another deck or on a page that is not a
    // slide.
    if (&presentation != checked_ || page.Kind() != powerpoint::PlaceKind::Slide) return outlines;
    for (const addin::DeckFinding& finding : findings_)
        if (IsOverflow(finding) && finding.box && finding.slide == page.Number()) outlines.push_back(*finding.box);
    return outlines;
}

void DeckQa::FollowSaves() {
    powerpoint::Presentation* presentation = Active();
    if (!presentation) return;
    const std::string location = presentation->GetTags().Value(addin::kLastEditTag);
    // The tag stays the same when one segment is saved twice in a row, so the page's fingerprint
    // is joined to it to make the second save visible.
    std::string seen = location;
    if (const powerpoint::Place* page = PageAt(*presentation, location))
        seen += '\x1f' + std::to_string(qtview::PageFingerprint(*presentation, *page));
    // Switching to another open deck also lands here and sets a new starting point.
    if (presentation != followed_) {
        // A deck just opened: what it was saved with is no save of this session.
        followed_ = presentation;
        lastSave_ = seen;
        return;
    }
    if (seen == lastSave_) return;
    // Stored before the check, so that a check that throws is not repeated at each tick.
    lastSave_ = seen;
    if (!location.empty()) CheckSavedSegment(location);
}

void DeckQa::CheckSavedSegment(const std::string& location) {
    powerpoint::Presentation* presentation = Active();
    if (!presentation) return;
    // May be empty when the frame is gone; the text checks below still run, but no box is
    // measured.
    const std::optional<addin::FrameRef> frame = FrameAt(*presentation, location);
    std::vector<addin::PresentationSegment> saved;
    // Segments are cut from the whole deck and then picked by location. If none is left, the
    // erasing below still removes the old findings of this location.
    for (addin::PresentationSegment& segment : addin::CollectSegments(*presentation, segmenter_))
        if (segment.location == location) saved.push_back(std::move(segment));
    const addin::QaOptions options = Options();
    std::vector<addin::DeckFinding> fresh =
        addin::CheckSegments(saved, addin::IgnoredFindings(*presentation), options, addin::OpenMemoryChecks());
    std::erase_if(fresh, [](const addin::DeckFinding& finding) { return finding.ignored; });
    // Its box (or table cell) measured again with the saved text; the box keeps one outline.
    std::optional<addin::BoxOverflow> overflow;
    const std::optional<powerpoint::ShapeBounds> frameBox = frame ? BoxOf(*frame) : std::nullopt;
    // Looks for a kept source: one record is enough for a shape, while a table cell needs one with
    // its own row and column. It reads `frame` without a test, so it may be called only after
    // `frame` is known to be set.
    const auto translated = [&] {
        for (const addin::KeptSource& record : addin::KeptSourcesOf(*frame->shape))
            if (frame->row < 0 || (record.row == frame->row && record.column == frame->column)) return true;
        return false;
    };
    if (frame && frameBox && translated()) {
        overflow = frame->row >= 0 ? addin::CellOverflowOf(*frame->shape, frame->row, frame->column, *frame->frame, measurer_)
                                   : addin::OverflowOf(*frame->shape, *frame->frame, measurer_);
    }
    // Pages other than slides count as slide 0, as does a missing frame.
    const int slide = frame && frame->place->Kind() == powerpoint::PlaceKind::Slide ? frame->place->Number() : 0;
    // An overflow of this box, whichever of its segments it was found through.
    const auto ofThisBox = [&](const addin::DeckFinding& finding) {
        return frameBox && IsOverflow(finding) && finding.slide == slide && finding.box && finding.box->left == frameBox->left &&
               finding.box->top == frameBox->top && finding.box->width == frameBox->width;
    };
    // Gathered before the erasing below, which removes these very entries; otherwise an old
    // problem would be announced as new after each save.
    std::set<std::string> known;
    bool boxKnown = false;
    for (const addin::DeckFinding& finding : findings_) {
        known.insert(finding.id);
        boxKnown = boxKnown || ofThisBox(finding);
    }
    // Both conditions are needed, as the box's overflow may be kept under another segment's
    // location.
    std::erase_if(findings_, [&](const addin::DeckFinding& finding) { return finding.location == location || ofThisBox(finding); });
    if (overflow) {
        addin::DeckFinding box;
        // A needed scale makes it a warning, no scale an error, and the third value changes with
        // it. Six lines needed, four fitting and a scale of 80 give a warning with 6, 4, 80;
        // without a scale and 25 percent over, an error with 6, 4, 25.
        const bool shrinks = overflow->scaleNeededPercent.has_value();
        box.finding = {checks::Check::Overflow, shrinks ? checks::Severity::Warning : checks::Severity::Error,
                       shrinks ? checks::Problem::ShrinkNeeded : checks::Problem::TextOverflows,
                       {std::to_string(overflow->linesNeeded), std::to_string(overflow->linesThatFit),
                        std::to_string(shrinks ? *overflow->scaleNeededPercent : overflow->percentOver)}};
        box.message = checks::MessageOf(box.finding, options.messageLanguage);
        // The id depends on the segment saved, so the same box gets another id through another
        // segment. That is why news of an overflow is judged by boxKnown and not by id.
        box.id = "overflow-" + location;
        box.place = addin::PlaceText(*frame->place, addin::StoredLanguage()) + ", " + frame->shape->Name();
        // Rows and columns count from 0 inside and from 1 in the text: row 0, column 2 reads "cell
        // 1/3".
        if (frame->row >= 0) box.place += ", cell " + std::to_string(frame->row + 1) + "/" + std::to_string(frame->column + 1);
        box.slide = slide;
        box.location = location;
        // OutlinesOn draws these bounds, and the next save compares them to find this overflow
        // again.
        box.box = overflow->bounds;
        fresh.push_back(std::move(box));
    }
    checked_ = presentation;
    // Points at the first new finding in `fresh`, so one message at most is shown per save. It has
    // to be used before the findings are moved out below.
    const addin::DeckFinding* told = nullptr;
    for (const addin::DeckFinding& finding : fresh)
        if (!told && !(IsOverflow(finding) ? boxKnown : known.count(finding.id) > 0)) told = &finding;
    if (told) {
        window_.statusBar()->showMessage(QString::fromStdString(told->place + ": " + told->message), kStatusMs);
    }
    for (addin::DeckFinding& finding : fresh) findings_.push_back(std::move(finding));
    window_.RepaintSlide();
}

}  // namespace desktop
