// The slide view's preview of the target being typed.
#include "LivePreview.h"

#include <QTimer>

#include "addin/OverflowCheck.h"
#include "addin/RunsRtf.h"
#include "addin/TranslationSequence.h"
#include "automation/Error.h"
#include "forms/Form.h"
#include "powerpoint/Application.h"
#include "powerpoint/BoxLayout.h"
#include "powerpoint/Presentation.h"
#include "qtview/FormView.h"
#include "qtview/memory/EditingWindowLink.h"
#include "qtview/presentation/PresentationWindow.h"
#include "rtfbox/RtfBox.h"

namespace desktop {
namespace {

// The open segment as the add-in tells it: "LOCATION\tLENGTH"; empty while no window is shown.
std::string OpenSegment(powerpoint::Application& program) {
    try {
        std::vector<automation::Variant> none;
        return program.Run("Pelorin!modMain.PPWinOpenSegment", none).ToString();
    } catch (const automation::Error&) {
        // A failed call reads as no open segment, so Update clears the preview instead of letting
        // the error out of a timer callback.
        return {};
    }
}

}  // namespace

LivePreview::LivePreview(powerpoint::Application& program, qtview::PresentationWindow& window, platform::TextMeasurer& measurer)
    : program_(program), window_(window), measurer_(measurer) {
    // Without a view Follow gets null and lets go of the box; the queued update then goes by the
    // target box as it is at that moment.
    formWatch_ = qtview::WatchFormWindows([this](forms::Form& form, qtview::FormView* view) {
        if (form.Name() != qtview::EditingWindowLink::kFormName) return;
        Follow(view ? qtview::EditingWindowLink::TargetBox() : nullptr);
        QueueUpdate();
    });
    // A target box that exists already is followed from construction on, without waiting for a
    // form event.
    Follow(qtview::EditingWindowLink::TargetBox());
}

// Both callbacks capture this, so both watches must end before the members go.
LivePreview::~LivePreview() {
    qtview::StopWatchingFormWindows(formWatch_);
    Follow(nullptr);
}

// Holds at most one watch. The box already followed is left alone, so Update can call this on each
// pass; for another box the old watch ends first, while boxWatch_ still has its number, and the
// old box must still exist then.
void LivePreview::Follow(rtfbox::RtfBox* box) {
    if (box == followed_) return;
    if (followed_) followed_->StopWatchingChanges(boxWatch_);
    followed_ = box;
    if (box) boxWatch_ = box->WatchChanges([this] { QueueUpdate(); });
}

void LivePreview::QueueUpdate() {
    // A keystroke may change the box more than once: one preview for all of it.
    if (queued_) return;
    queued_ = true;
    QTimer::singleShot(0, &queue_, [this] { Update(); });
}

void LivePreview::Update() {
    // Cleared first, so that a change arriving during this update queues another one.
    queued_ = false;
    // Remembered because preview_ is dropped next: the early returns repaint only when there is a
    // drawing to take off the slide.
    const bool wasShowing = preview_.has_value();
    preview_.reset();
    // The box of a window that is gone is no longer followed.
    rtfbox::RtfBox* box = qtview::EditingWindowLink::TargetBox();
    Follow(box);
    const std::string segment = box ? OpenSegment(program_) : std::string();
    const std::size_t tab = segment.find('\t');
    if (tab == std::string::npos || !program_.HasActiveWindow()) {
        if (wasShowing) window_.RepaintSlide();
        return;
    }
    powerpoint::Presentation& presentation = program_.ActivePresentation();
    const std::string location = segment.substr(0, tab);
    // The whole string is the key, so a new length at the same location also looks the frame up
    // again. A failed lookup is kept too: frame_ stays empty until the string changes.
    if (segment != segmentKey_) {
        segmentKey_ = segment;
        frame_.reset();
        addin::Location place;
        if (addin::ParseLocation(location, place)) {
            for (const addin::FrameRef& frame : addin::FramesInSequence(presentation, addin::StoredTranslationSequence()))
                if (addin::SameFrame(frame, place)) frame_ = frame;
            // A shape's own text and a table cell's are drawn in their box; an alternative text is not previewed.
            if (frame_ && frame_->row < -1) frame_.reset();
            // With three paragraphs, 0 to 2 pass; the paragraph is indexed below without a further
            // check.
            if (frame_ && (place.paragraph < 0 || place.paragraph >= static_cast<int>(frame_->frame->paragraphs.size())))
                frame_.reset();
        }
    }
    const std::string rtf = box->Editor().RTF();
    addin::Location place;
    if (!frame_ || !addin::ParseLocation(location, place)) {
        if (wasShowing) window_.RepaintSlide();
        return;
    }
    // With the tab at index 5, the length is read from index 6 on.
    const std::size_t length = std::stoul(segment.substr(tab + 1));
    const powerpoint::Paragraph& paragraph = frame_->frame->paragraphs[static_cast<std::size_t>(place.paragraph)];
    const std::vector<powerpoint::TextRun> runs = addin::RunsOfRtf(rtf, presentation, paragraph.FormatAt(place.start));
    // An empty target leaves the slide as it is: saving it would keep the source.
    if (runs.empty()) {
        if (wasShowing) window_.RepaintSlide();
        return;
    }
    Preview preview;
    preview.presentation = &presentation;
    preview.place = frame_->place;
    preview.shape = frame_->shape;
    // A copy, so the Replace below leaves the deck's own text as it was.
    preview.text = *frame_->frame;
    preview.row = frame_->row;
    preview.column = frame_->column;
    preview.text.paragraphs[static_cast<std::size_t>(place.paragraph)].Replace(place.start, length, runs);
    // Any result counts as overflow; what it holds is not used. Rows from 0 up are measured as a
    // table cell, -1 as the shape's own text.
    preview.overflows = (frame_->row >= 0 ? addin::CellOverflowOf(*frame_->shape, frame_->row, frame_->column, preview.text, measurer_)
                                          : addin::OverflowOf(*frame_->shape, preview.text, measurer_))
                            .has_value();
    // Set before the repaint, since the slide view gets the preview back through AddTo.
    preview_ = std::move(preview);
    window_.RepaintSlide();
}

bool LivePreview::Showing() const {
    const forms::Form* editing = qtview::EditingWindowLink::Form();
    // Visibility is asked on each call, so a preview still held is not drawn once the window is
    // hidden.
    return preview_.has_value() && editing && editing->Visible();
}

void LivePreview::AddTo(qtview::SlideOverlay& overlay, const powerpoint::Presentation& presentation,
                        const powerpoint::Place& page) const {
    // Showing must be tested first, as the rest dereferences preview_. Presentation and page are
    // matched by address, not by content.
    if (!Showing() || preview_->presentation != &presentation || preview_->place != &page) return;
    overlay.previewShape = preview_->shape;
    // Borrowed from preview_, so the overlay must not be used after the next Update.
    overlay.previewText = &preview_->text;
    overlay.previewRow = preview_->row;
    overlay.previewColumn = preview_->column;
    // Must go at the end: OverlayProviderOf counts the entries before this call and drops a
    // matching box only among those. With two found earlier, this one is at index 2 and stays.
    if (const std::optional<powerpoint::ShapeBounds> box = Box(); preview_->overflows && box) overlay.overflowing.push_back(*box);
}

std::optional<powerpoint::ShapeBounds> LivePreview::Box() const {
    if (!Showing()) return std::nullopt;
    if (preview_->row < 0) return preview_->shape->Bounds();
    // When the cell has no box the result is empty, and AddTo then adds no outline even if the
    // text overflows.
    const std::optional<powerpoint::CellBox> cell = powerpoint::CellBoxOf(*preview_->shape, preview_->row, preview_->column);
    return cell ? std::optional(cell->bounds) : std::nullopt;
}

}  // namespace desktop
