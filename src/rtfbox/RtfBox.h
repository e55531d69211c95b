// RtfBox: the rich-text box control the editing window holds twice (source and target). It
// owns an Editor (the program's side), takes the user's input as key, character and mouse
// selection calls so that any view stays thin, and raises the control's events.
//
// Events are plain callbacks, raised after the change they report:
//   onSelChange    the selection or the format at the caret changed (also on program calls)
//   onPainterDone  the format painter was applied to a selection the user made
//   onKeyDown      before the box handles a key; a handler that sets keyCode to 0 consumes it
//   onGotFocus, onLostFocus  raised by the host's NotifyGotFocus/NotifyLostFocus
//   onChanged      anything visible changed (content, selection, zoom, marks, colour): redraw
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "rtfbox/Editor.h"

namespace rtfbox {

// Bits of the shift state that KeyDown takes and onKeyDown reports.
namespace shift_state {
inline constexpr int16_t Shift = 1, Ctrl = 2, Alt = 4;
}

// A caret move by lines, which a view's layout may answer (see RtfBox::lineLayout).
enum class LineMove { Up, Down, Start, End };

class RtfBox {
public:
    RtfBox();
    RtfBox(const RtfBox&) = delete;
    RtfBox& operator=(const RtfBox&) = delete;

    rtfbox::Editor& Editor() { return editor_; }
    const rtfbox::Editor& Editor() const { return editor_; }

    // Show formatting marks (paragraph ends, tabs, spaces) in views.
    bool ShowAll() const { return showAll_; }
    void SetShowAll(bool on);
    // Background colour, RGB.
    uint32_t BackColour() const { return backColour_; }
    void SetBackColour(uint32_t rgb);
    // Paints the current SelFormat onto the next selection the user makes with the mouse
    // (UserSelect), then raises PainterDone.
    void StartPainter();
    bool Painting() const { return painterFormat_.has_value(); }
    // A locked box (the source box) refuses the user's edits; program calls still work.
    bool Locked() const { return locked_; }
    void SetLocked(bool locked) { locked_ = locked; }

    // Asks the host to move the focus here (through focusRequest); without a host the box
    // takes the focus itself.
    void SetFocus();
    bool HasFocus() const { return hasFocus_; }
    // Called by the host when the focus arrives or leaves; each raises its event once.
    void NotifyGotFocus();
    void NotifyLostFocus();

    // ---- the user's input ----
    // Raises onKeyDown, then runs the editing command of the key unless it was consumed:
    // arrows, Home/End, Ctrl+Home/End, Ctrl+Left/Right by word, Shift extends, Backspace,
    // Delete, Ctrl+A/C/X/V/Z/Y, Ctrl+Insert, Shift+Insert, Shift+Delete. Key codes are
    // virtual-key codes; shift is the bit set above. True when the key was consumed or used.
    bool KeyDown(int16_t keyCode, int16_t shift);
    // Types one character as the user: printable characters, '\r' (paragraph end), '\v'
    // (line break) and '\t'; other control characters are ignored.
    void KeyPress(char32_t character);
    // A selection made with the mouse, from anchor to active end (caret positions).
    void UserSelect(int32_t anchor, int32_t active);
    void Cut();
    void Copy();
    void Paste();
    bool Undo();
    bool Redo();
    bool CanUndo() const { return editor_.model().CanUndo(); }
    bool CanRedo() const { return editor_.model().CanRedo(); }

    // Counts every visible change, for views that redraw lazily.
    uint64_t Revision() const { return editor_.model().Revision() + ownRevision_; }

    std::function<void()> onSelChange;
    std::function<void()> onPainterDone;
    std::function<void(int16_t& keyCode, int16_t shift)> onKeyDown;
    std::function<void()> onGotFocus;
    std::function<void()> onLostFocus;
    std::function<void()> onChanged;
    // Watchers beside the view's onChanged (a preview of the text elsewhere), raised after it;
    // the number stops the watcher.
    int WatchChanges(std::function<void()> watcher);
    void StopWatchingChanges(int number);
    // Installed by the host: move the focus to this box (the host then calls NotifyGotFocus).
    std::function<void()> focusRequest;
    // Installed by a view that wraps text into lines: where a line move from a caret position
    // lands. Without it, lines end at paragraph ends and line breaks.
    std::function<std::size_t(LineMove move, std::size_t caret)> lineLayout;

private:
    bool RunKeyCommand(int16_t keyCode, int16_t shift);
    std::size_t LinePosition(LineMove move, std::size_t caret) const;
    void MoveCaret(std::size_t position, bool extend);
    void DeleteRange(std::size_t start, std::size_t end);
    void TypeUserItems(std::vector<Document::Item> items, bool typing);
    void OnModelChange(ModelChange change);
    void Changed();
    void RaiseWatchers();

    rtfbox::Editor editor_;
    bool showAll_ = false;
    uint32_t backColour_ = 0xFFFFFF;
    bool locked_ = false;
    bool hasFocus_ = false;
    std::optional<CharFormat> painterFormat_;
    uint64_t ownRevision_ = 0;
    std::map<int, std::function<void()>> watchers_;
    int nextWatcher_ = 0;
};

}  // namespace rtfbox
