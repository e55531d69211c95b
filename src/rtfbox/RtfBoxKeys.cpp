// The box's keyboard commands: caret and selection moves, deletion and the shortcuts.
#include <algorithm>

#include "platform/Keyboard.h"
#include "rtfbox/RtfBox.h"
#include "rtfbox/TextNavigation.h"

namespace rtfbox {
namespace {

// Virtual-key codes of letters are their capitals.
constexpr int kKeyA = 'A', kKeyC = 'C', kKeyV = 'V', kKeyX = 'X', kKeyY = 'Y', kKeyZ = 'Z';

}  // namespace

// The return value tells the caller whether the key is spent: true for one the handler zeroed or a
// command took, false for one the box has no use for.
bool RtfBox::KeyDown(int16_t keyCode, int16_t shift) {
    // The handler works on this call's own copy by reference, so it can also swap the key:
    // whatever code it leaves is the one run below.
    if (onKeyDown) onKeyDown(keyCode, shift);
    if (keyCode == 0) return true;  // consumed by the handler: the box ignores it
    return RunKeyCommand(keyCode, shift);
}

std::size_t RtfBox::LinePosition(LineMove move, std::size_t caret) const {
    const Document& doc = editor_.document();
    // An installed layout answers all four moves; its result is capped at the document's size, so
    // the caret cannot land past the end.
    if (lineLayout) return std::min(lineLayout(move, caret), doc.size());
    switch (move) {
    case LineMove::Up: return LineAbove(doc, caret);
    case LineMove::Down: return LineBelow(doc, caret);
    case LineMove::Start: return LineStart(doc, caret);
    case LineMove::End: return LineEnd(doc, caret);
    }
    return caret;
}

void RtfBox::MoveCaret(std::size_t position, bool extend) {
    TextModel& model = editor_.model();
    // With anchor 3 and active end 7, moving to 9 gives 3 to 9 when extending, and a bare caret at
    // 9 otherwise.
    model.Select(extend ? model.Selection().anchor : position, position);
}

bool RtfBox::RunKeyCommand(int16_t keyCode, int16_t shift) {
    // Alt chords belong to the window, never to the text.
    if (shift & shift_state::Alt) return false;
    const bool withShift = (shift & shift_state::Shift) != 0;
    const bool withCtrl = (shift & shift_state::Ctrl) != 0;
    TextModel& model = editor_.model();
    const Document& doc = model.document();
    // Moves start from the active end, which may lie before the anchor; Start and End give the
    // selection in document order.
    const std::size_t caret = model.Selection().active;
    const bool selected = model.Start() != model.End();

    switch (keyCode) {
    case platform::vk::Left:
        // A plain arrow only collapses the selection to its near side: with 3 to 7 selected, Left
        // goes to 3 and Right to 7, also with Ctrl held.
        if (selected && !withShift) {
            MoveCaret(model.Start(), false);
        } else {
            // Positions are unsigned, so at 0 nothing is subtracted; 0 - 1 would wrap to a huge
            // position.
            MoveCaret(withCtrl ? PreviousWordStart(doc, caret) : caret - (caret > 0 ? 1 : 0), withShift);
        }
        return true;
    case platform::vk::Right:
        if (selected && !withShift) {
            MoveCaret(model.End(), false);
        } else {
            MoveCaret(withCtrl ? NextWordStart(doc, caret) : std::min(caret + 1, doc.size()), withShift);
        }
        return true;
    case platform::vk::Up: MoveCaret(LinePosition(LineMove::Up, caret), withShift); return true;
    case platform::vk::Down: MoveCaret(LinePosition(LineMove::Down, caret), withShift); return true;
    case platform::vk::Home: MoveCaret(withCtrl ? 0 : LinePosition(LineMove::Start, caret), withShift); return true;
    case platform::vk::End: MoveCaret(withCtrl ? doc.size() : LinePosition(LineMove::End, caret), withShift); return true;
    case platform::vk::Back:
        if (selected) {
            DeleteRange(model.Start(), model.End());
        } else if (caret > 0) {
            DeleteRange(withCtrl ? PreviousWordStart(doc, caret) : caret - 1, caret);
        }
        return true;
    case platform::vk::Delete:
        // Tested before the selection, so Shift+Delete with nothing selected deletes nothing,
        // while Ctrl+Shift+Delete falls through to the deletions below.
        if (withShift && !withCtrl) {
            Cut();
        } else if (selected) {
            DeleteRange(model.Start(), model.End());
        } else if (caret < doc.size()) {
            DeleteRange(caret, withCtrl ? NextWordStart(doc, caret) : caret + 1);
        }
        return true;
    case platform::vk::Insert:
        if (withCtrl && !withShift) {
            Copy();
            return true;
        }
        if (withShift && !withCtrl) {
            Paste();
            return true;
        }
        return false;
    default: break;
    }
    // Unmodified letters are reported as unused here; their text arrives through KeyPress.
    if (!withCtrl) return false;
    switch (keyCode) {
    // The active end is put at the document's end, so a following Shift+Left shrinks the selection
    // from there.
    case kKeyA: model.Select(0, doc.size()); return true;
    case kKeyC: Copy(); return true;
    case kKeyX: Cut(); return true;
    case kKeyV: Paste(); return true;
    case kKeyZ:
        if (withShift) {
            Redo();
        } else {
            Undo();
        }
        return true;
    case kKeyY: Redo(); return true;
    default: return false;
    }
}

}  // namespace rtfbox
