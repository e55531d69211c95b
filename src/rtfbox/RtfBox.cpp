// The box control: view state, focus, the format painter and the user's typing.
#include "rtfbox/RtfBox.h"

#include <algorithm>

#include "platform/TextEncoding.h"

namespace rtfbox {

RtfBox::RtfBox() {
    // The listener captures this, which stays valid because the box cannot be copied and owns the
    // editor that holds the listener.
    editor_.model().SetListener([this](ModelChange change) { OnModelChange(change); });
}

void RtfBox::OnModelChange(ModelChange change) {
    if (change != ModelChange::Display && onSelChange) onSelChange();
    if (onChanged) onChanged();
    RaiseWatchers();
}

// The revision rises before the callbacks, so a handler that reads Revision() already sees the new
// number.
void RtfBox::Changed() {
    ++ownRevision_;
    if (onChanged) onChanged();
    RaiseWatchers();
}

// Numbers start at 1 and are not handed out again after a stop, so an old number does not stop a
// later watcher.
int RtfBox::WatchChanges(std::function<void()> watcher) {
    watchers_[++nextWatcher_] = std::move(watcher);
    return nextWatcher_;
}

void RtfBox::StopWatchingChanges(int number) { watchers_.erase(number); }

void RtfBox::RaiseWatchers() {
    // A watcher may stop itself while it is raised.
    const auto watchers = watchers_;
    // Iterating the copy also means that a watcher stopped by an earlier one in the same round is
    // still called once more.
    for (const auto& [number, watcher] : watchers) watcher();
}

void RtfBox::SetShowAll(bool on) {
    if (on == showAll_) return;
    showAll_ = on;
    Changed();
}

void RtfBox::SetBackColour(uint32_t rgb) {
    if (rgb == backColour_) return;
    backColour_ = rgb;
    Changed();
}

void RtfBox::StartPainter() { painterFormat_ = editor_.model().SelectionFormat(); }

void RtfBox::SetFocus() {
    if (focusRequest) {
        focusRequest();
    } else {
        NotifyGotFocus();
    }
}

void RtfBox::NotifyGotFocus() {
    if (hasFocus_) return;
    hasFocus_ = true;
    if (onGotFocus) onGotFocus();
}

void RtfBox::NotifyLostFocus() {
    if (!hasFocus_) return;
    hasFocus_ = false;
    if (onLostFocus) onLostFocus();
}

void RtfBox::KeyPress(char32_t character) {
    if (character == U'\n') character = U'\r';
    const bool layout = character == U'\r' || character == U'\v' || character == U'\t';
    // 0x7F (DEL) lies above the control range, so it needs its own test.
    const bool printable = character >= 0x20 && character != 0x7F && platform::IsValidCodePoint(character);
    if (!layout && !printable) return;
    TypeUserItems({{character, editor_.model().SelectionFormatIndex()}}, true);
}

void RtfBox::TypeUserItems(std::vector<Document::Item> items, bool typing) {
    if (locked_) return;
    editor_.model().ReplaceSelection(std::move(items), EditOrigin::User, typing);
}

void RtfBox::DeleteRange(std::size_t start, std::size_t end) {
    if (locked_ || start == end) return;
    editor_.model().ReplaceRange(start, end, {}, EditOrigin::User);
}

void RtfBox::UserSelect(int32_t anchor, int32_t active) {
    TextModel& model = editor_.model();
    // The sign is tested before the cast: -5 becomes 0, whereas casting it first would give a huge
    // value that clamps to the end.
    const auto clamp = [&model](int32_t v) { return std::min<std::size_t>(v < 0 ? 0 : static_cast<std::size_t>(v), model.size()); };
    const std::size_t a = clamp(anchor), b = clamp(active);
    model.Select(a, b);
    // An empty selection, such as a plain click, leaves the painter armed for the next one.
    if (!painterFormat_ || a == b) return;
    // The painter is the user's formatting: a locked box refuses it, but the painting ends.
    const CharFormat format = *painterFormat_;
    // The format is copied and the painter ended before FormatRange, so a callback that selects
    // again does not paint a second time.
    painterFormat_.reset();
    if (!locked_) model.FormatRange(std::min(a, b), std::max(a, b), format, EditOrigin::User);
    if (onPainterDone) onPainterDone();
}

bool RtfBox::Undo() { return !locked_ && editor_.model().Undo(); }
bool RtfBox::Redo() { return !locked_ && editor_.model().Redo(); }

}  // namespace rtfbox
