// Handing segments to the window and writing targets back into the slides.
#include "addin/SegmentRun.h"

#include "addin/MemoryLanguage.h"
#include "addin/RunsRtf.h"
#include "addin/TargetWriter.h"
#include "automation/Utf8.h"
#include "powerpoint/DocumentWindow.h"

namespace addin {


// Carries one segment at a time between the slides and the editing window. Open fills the window
// and makes the segment current, SaveCurrent brings the target back into the slide or restores the
// source, and OpenNext moves on from the current segment. OpenNext does not save, so a caller that
// wants to keep the typed text has to call SaveCurrent first. The current segment's start and
// length must match the slide, since the following segment is looked for from its end.
SegmentRun::SegmentRun(EditingObject editor, powerpoint::Presentation& presentation, SegmentWalker walker)
    : editor_(std::move(editor)), presentation_(&presentation), walker_(std::move(walker)), language_(StoredLanguage()) {}

void SegmentRun::HandOverColours() const {
    const auto& scheme = presentation_->ColourScheme();
    for (std::size_t i = 0; i < scheme.size(); ++i) editor_.SetColour(static_cast<uint8_t>(i), scheme[i]);
    editor_.SetAutoColour(presentation_->BackgroundColour());
}

void SegmentRun::Open(Segment segment) {
    const powerpoint::Paragraph& paragraph = walker_.ParagraphOf(segment);
    const auto text = paragraph.Slice(segment.start, segment.length);
    if (segment.Translated()) {
        editor_.SetSourceRtf(segment.record->sourceRtf);
        editor_.SetTargetRtf(RtfOfRuns(text, *presentation_));
    } else {
        editor_.SetSourceRtf(RtfOfRuns(text, *presentation_));
        // Empties the box, so that the target of the segment opened before does not stay beside
        // the new source.
        editor_.SetTargetRtf("");
    }
    const FrameRef& frame = walker_.Frame(segment.frame);
    editor_.SetSlideInfoText(PlaceText(*frame.place, language_));
    SelectShapeOf(frame);
    // Comes last because the move empties the parameter that the lines above still read. From here
    // on SaveCurrent, OpenNext and ExpandCurrent work on this segment.
    current_ = std::move(segment);
}

// The shape being translated becomes the selection of the presentation's window, as a person
// would see it selected on the slide while the editing window is open.
void SegmentRun::SelectShapeOf(const FrameRef& frame) const {
    powerpoint::DocumentWindows& windows = presentation_->Windows();
    // A presentation without a window can still be edited; there is just nothing to select in.
    if (windows.Count() == 0 || !frame.place || !frame.shape) return;
    windows.Item(1).Select(*frame.place, {frame.shape});
}

void SegmentRun::Restore(Segment& segment) { RestoreSource(*presentation_, walker_, segment); }

void SegmentRun::WriteTarget(Segment& segment, const std::string& targetRtf) {
    // The memory's target language marks the target: the translator may have opened another
    // memory since the last segment.
    addin::WriteTarget(*presentation_, walker_, segment, targetRtf, MemoryTargetLanguage());
}

bool SegmentRun::SaveCurrent() {
    if (!current_) return false;
    const std::string target = editor_.TargetRtf();
    // A target without text restores the source, as does an empty one.
    const bool empty = target.empty() || RunsOfRtf(target, *presentation_, {}).empty();
    if (empty) {
        // An untranslated segment with an empty target already shows its source. Returning here
        // leaves the saved state and the last-edit tag untouched, and still answers true because a
        // segment was open.
        if (!current_->Translated()) return true;
        Restore(*current_);
    } else {
        // Passed by reference, as in the restoring branch, so that a new length can reach
        // current_, from which OpenNext and ExpandCurrent continue.
        WriteTarget(*current_, target);
    }
    presentation_->SetSaved(false);
    RememberLastEdit(*current_);
    return true;
}

bool SegmentRun::OpenNext() {
    // Only the start of a run looks for untranslated text; after that each following segment is
    // opened, translated or not. At the end current_ is left as it is, so the last segment can
    // still be saved.
    std::optional<Segment> next = current_ ? walker_.After(*current_) : walker_.FirstUntranslated();
    if (!next) {
        editor_.SetErrorValue(kEndOfSequence);
        return false;
    }
    Open(std::move(*next));
    return true;
}

bool SegmentRun::ExpandCurrent() {
    if (!current_ || current_->Translated()) return false;
    for (const Segment& segment : walker_.SegmentsOf(current_->frame, current_->paragraph)) {
        // Passes over the open segment and what lies before it, including sentences that an
        // earlier call has already joined.
        if (segment.start < current_->start + current_->length) continue;
        // Only the direct neighbour is considered. Reaching past a translated one would take its
        // translation into the source.
        if (segment.Translated()) return false;
        // Measured from the open segment's start, so the space between the sentences is included:
        // 0 to 10 joined with a sentence at 11 of length 9 gives 11 + 9 - 0 = 20.
        current_->length = segment.start + segment.length - current_->start;
        const auto text = walker_.ParagraphOf(*current_).Slice(current_->start, current_->length);
        // Only the source box is set; a target already typed stays in its box.
        editor_.SetSourceRtf(RtfOfRuns(text, *presentation_));
        return true;
    }
    return false;
}

void SegmentRun::RememberLastEdit(const Segment& segment) const {
    // The place is recorded by the segment's start, so a target longer or shorter than the source
    // does not alter it.
    presentation_->GetTags().Add(kLastEditTag, LocationText(walker_.Frame(segment.frame), segment.paragraph, segment.start));
}

}  // namespace addin
