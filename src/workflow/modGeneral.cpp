// The segment commands: each a fixed sequence of calls to the presentation bridge, the
// translation-memory bridge and the window's two boxes (reached through the editing window's port).
#include "workflow/modGeneral.h"

#include "component/ComponentState.h"
#include "component/EditingWindowPort.h"
#include "component/modMessages.h"
#include "platform/Platform.h"
#include "rtfbox/RtfBox.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "workflow/clsPPTCommunicate.h"

namespace workflow {

namespace {

constexpr int kExactScore = 100;

component::EditingWindowPort& Window() { return component::EditingWindow(); }
rtfbox::Editor& SourceEditor() { return Window().SourceEditor(); }
rtfbox::Editor& TargetEditor() { return Window().TargetEditor(); }
tmbridge::clsCorvaneCommunicate& Memory() { return tmbridge::RequireTranslationMemoryBridge(); }
clsPPTCommunicate& Presentation() { return RequirePresentationBridge(); }

// The zoom chosen in the window holds across segments: read at the start of a command, set
// again on both boxes at its end.
class ZoomKeeper {
public:
    ZoomKeeper() : zoom_(TargetEditor().Zoom()) {}
    int32_t zoom() const { return zoom_; }
    void Keep() const {
        for (rtfbox::Editor* editor : {&TargetEditor(), &SourceEditor()}) {
            editor->SetZoom(zoom_);
            editor->View().Reset();
        }
        Memory().UpdateCorvaneButtons();
    }

private:
    int32_t zoom_;
};

// No next segment: message 18 when the add-in reported the end of the sequence, then the
// window is hidden in every case.
void EndOfSequence() {
    if (component::State().currentError == component::PLR_EndOfSequence) {
        platform::Current().dialogs().MessageBox({component::Message(18), component::Message(28),
                                                  platform::MsgBoxButtons::OK, platform::MsgBoxIcon::None});
    }
    Window().Hide();
}

}  // namespace

void SegmentOpen() {
    const ZoomKeeper zoom;
    Presentation().SaveSegment();
    if (!Presentation().NextSegment()) EndOfSequence();
    zoom.Keep();
}

void SegmentOpenGet() {
    const ZoomKeeper zoom;
    Presentation().SaveSegment();
    if (!Presentation().NextSegment()) return EndOfSequence();
    if (!Memory().GetTranslation()) Window().Hide();
    zoom.Keep();
}

void SegmentSetCloseOpenGet() {
    const ZoomKeeper zoom;
    if (Memory().SetTranslation()) {
        Presentation().SaveSegment();
        if (!Presentation().NextSegment()) return EndOfSequence();
        Memory().GetTranslation();
    }
    zoom.Keep();
}

void SegmentSetClose() {
    Memory().SetTranslation();
    Presentation().SaveSegment();
    Window().Hide();
}

void SegmentPreview() {
    Presentation().SaveSegment();
    Memory().UpdateCorvaneButtons();
}

void SegmentRestoreSource() {
    const ZoomKeeper zoom;
    rtfbox::Editor& target = TargetEditor();
    rtfbox::Editor& source = SourceEditor();
    target.Clear();
    target.Refresh();
    Presentation().SaveSegment();
    target.SetZoom(zoom.zoom());
    target.View().Reset();
    rtfbox::Format from = source.SelFormat();
    rtfbox::Format to = target.SelFormat();
    to.Font().SetName(from.Font().Name());
    to.SetBold(from.Bold());
    to.Colour().SetValue(from.Colour().Value());
    to.SetEmboss(from.Emboss());
    to.SetItalic(from.Italic());
    to.SetOffset(from.Offset());
    to.SetShadow(from.Shadow());
    to.SetSize(from.Size());
    to.SetUnderline(from.Underline());
    // New typing starts in that format: it becomes the end mark's.
    target.Characters().Item(1).SetFormatIndex(target.AddFormat(to));
    target.Refresh();
    source.SetZoom(zoom.zoom());
    source.View().Reset();
    Memory().UpdateCorvaneButtons();
}

void SegmentTranslateToFuzzy() {
    const ZoomKeeper zoom;
    if (!Memory().SetTranslation()) return zoom.Keep();
    Presentation().SaveSegment();
    if (!Presentation().NextSegment()) return EndOfSequence();
    if (!Memory().GetTranslation()) return;
    // Every segment whose best match is exact is written to the slide with that match and
    // passed over; the loop watches Escape through the asynchronous key state, as nothing else
    // is processed meanwhile.
    platform::Keyboard& keyboard = platform::Current().keyboard();
    while (Memory().CurrentScore() == kExactScore && keyboard.AsyncKeyState(platform::vk::Escape) == 0) {
        Presentation().SaveSegment();
        if (!Presentation().NextSegment()) return EndOfSequence();
        if (!Memory().GetTranslation()) break;
    }
    zoom.Keep();
}

void SegmentAddAsNew() {
    if (Memory().AddAsNewTranslation()) Presentation().SaveSegment();
}

}  // namespace workflow
