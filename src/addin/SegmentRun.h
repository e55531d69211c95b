// One editing run through a presentation: the editing object, the presentation's segments and
// the segment open in the window. The interface macros act on it while the window is shown.
#pragma once
#include <optional>

#include "addin/AddInTexts.h"
#include "addin/EditingObject.h"
#include "addin/SegmentWalker.h"

namespace addin {

class SegmentRun {
public:
    SegmentRun(EditingObject editor, powerpoint::Presentation& presentation, SegmentWalker walker);

    const EditingObject& Editor() const { return editor_; }
    powerpoint::Presentation& GetPresentation() const { return *presentation_; }
    const SegmentWalker& Walker() const { return walker_; }
    const std::optional<Segment>& Current() const { return current_; }

    // The colour scheme (SetColour for each entry) and the background (AutoColour).
    void HandOverColours() const;
    // Makes `segment` the open one and hands it to the window: its source (the stored one for a
    // translated segment), its target (the text in the slide, or empty), and its place; its
    // shape becomes the selection of the presentation's window.
    void Open(Segment segment);
    // The target box into the slide, in place of the source; an empty target restores the
    // source. False when no segment is open.
    bool SaveCurrent();
    // Opens the segment after the open one; at the end, tells the window so (PLR_EndOfSequence)
    // and answers False.
    bool OpenNext();
    // Joins the next sentence of the same paragraph to the open segment, when both are
    // untranslated; the source box gets the joined source.
    bool ExpandCurrent();

private:
    void Restore(Segment& segment);
    void WriteTarget(Segment& segment, const std::string& targetRtf);
    void RememberLastEdit(const Segment& segment) const;
    void SelectShapeOf(const FrameRef& frame) const;
    EditingObject editor_;
    automation::Ref<powerpoint::Presentation> presentation_;
    SegmentWalker walker_;
    std::optional<Segment> current_;
    Language language_;
};

}  // namespace addin
