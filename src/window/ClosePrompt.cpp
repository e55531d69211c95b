// The close prompt.
#include "window/ClosePrompt.h"

#include "component/modMessages.h"
#include "platform/Platform.h"
#include "rtfbox/RtfBox.h"
#include "window/frmVADirazo.h"
#include "workflow/modGeneral.h"

namespace window {

namespace {
constexpr int kSaveQuestion = 82;
constexpr int kSaveTitle = 83;
}  // namespace

ClosePrompt::ClosePrompt(frmVADirazo& form) : form_(form) {}

void ClosePrompt::QueryUnload(bool& cancel, forms::UnloadMode mode) {
    if (mode == forms::UnloadMode::FormCode) return;
    rtfbox::Editor& target = form_.TargetText().Editor();
    rtfbox::Selection selection = target.Selection();
    // The text is read by selecting all of it, which loses the user's selection, so its ends are
    // noted first.
    const int32_t start = selection.Start(), end = selection.End();
    selection.SelectAll();
    if (selection.Text().empty()) return;
    const platform::MsgBoxResult answer = platform::Current().dialogs().MessageBox(
        {component::Message(kSaveQuestion), component::Message(kSaveTitle), platform::MsgBoxButtons::YesNoCancel,
         platform::MsgBoxIcon::Exclamation});
    switch (answer) {
    case platform::MsgBoxResult::Yes:
        // The cancel flag is left alone, so the close goes on once the segment is saved.
        workflow::SegmentSetClose();
        return;
    case platform::MsgBoxResult::No:
        return;
    // Any answer but Yes or No keeps the window open.
    default:
        // After SelectAll the range might be 0 to 40; for an old selection of 5 to 9 the start
        // moves first, then the end, and the two never cross.
        selection.SetStart(start);
        selection.SetEnd(end);
        cancel = true;
        target.Refresh();
        form_.FocusBox(form_.TargetText());
        return;
    }
}

}  // namespace window
