// Drop-down combo boxes: the edit part, the list and the choosing of entries.
#include "forms/ComboBox.h"

#include <algorithm>

#include "forms/Errors.h"
#include "platform/Keyboard.h"

namespace forms {
namespace {

// Keeps a one-line editor and an item list in step, in both directions. Text changes go through
// Edited, which makes the list's current entry follow the text and then raises Change. Choices
// from the list or the Up and Down keys go through SetListIndex, which writes the entry's text
// straight into the edit part and raises Click, so choosing an entry raises no Change.
constexpr int16_t kFirstPrintable = 32, kDeleteCharacter = 127;

}  // namespace

ComboBox::ComboBox(const ControlSite& site) : Control(site) {
    SetBackColor(system_colour::Window);
    SetForeColor(system_colour::WindowText);
}

void ComboBox::SetText(std::string text) {
    if (text == edit_.Text()) return;
    edit_.SetText(std::move(text));
    Edited(true);
}

void ComboBox::SetSelStart(std::size_t start) {
    edit_.SetSelStart(start);
    Changed();
}

void ComboBox::SetSelLength(std::size_t length) {
    edit_.SetSelLength(length);
    Changed();
}

void ComboBox::SetSorted(bool sorted) {
    items_.SetSorted(sorted);
    Changed();
}

void ComboBox::AddItem(std::string text, int index) {
    items_.Add(std::move(text), index);
    Changed();
}

void ComboBox::RemoveItem(int index) {
    items_.Remove(index);
    Changed();
}

void ComboBox::Clear() {
    items_.Clear();
    // Read before the text is emptied, so that clearing a combo box without text repaints but
    // raises no Change.
    const bool hadText = !edit_.Text().empty();
    edit_.SetText({});
    Edited(hadText);
}

std::string ComboBox::List(int index) const { return items_.TextAt(index); }

void ComboBox::SetList(int index, std::string text) {
    items_.At(index).text = std::move(text);
    Changed();
}

int32_t ComboBox::ItemData(int index) const { return items_.At(index).data; }

void ComboBox::SetItemData(int index, int32_t data) { items_.At(index).data = data; }

void ComboBox::SetListIndex(int index) {
    // The current entry is set before the text is touched: TextAt gives "" for an index past the
    // end, so it would not stop a bad one.
    items_.SetCurrent(index);
    if (index >= 0) {
        // Choosing an entry shows its text selected in the edit part.
        edit_.SetText(items_.TextAt(index));
        // SetText leaves the selection start at 0, so the length alone selects everything: "Blue"
        // gives start 0, length 4.
        edit_.SetSelLength(edit_.Length());
    }
    Changed();
    if (OnClick) OnClick();
}

void ComboBox::ChooseItem(int index) {
    if (!AcceptsUserInput()) return;
    if (index < 0 || index >= ListCount()) {
        ThrowError(error::InvalidPropertyValue, "No list entry " + std::to_string(index) + " to choose");
    }
    // The index is checked first, so a bad one moves no focus.
    FocusForUserInput();
    SetListIndex(index);
}

void ComboBox::StepThroughList(int step) {
    // An empty list would give std::clamp an upper bound of -1, below its lower bound.
    if (ListCount() == 0) return;
    // Without a current entry, stepping starts from the one matching the text, or goes to entry 0.
    // With three entries and entry 2 current, a step of 1 clamps 3 back to 2, and no Click is
    // raised.
    const int current = ListIndex() >= 0 ? ListIndex() : items_.FindExact(edit_.Text());
    const int next = current < 0 ? 0 : std::clamp(current + step, 0, ListCount() - 1);
    if (next == ListIndex()) return;
    SetListIndex(next);
}

void ComboBox::DefaultKeyDown(int16_t keyCode, int16_t shift) {
    if ((shift & modifier::Alt) != 0) return;
    const bool extend = (shift & modifier::Shift) != 0;
    switch (keyCode) {
    case platform::vk::Up: StepThroughList(-1); return;
    case platform::vk::Down: StepThroughList(1); return;
    case platform::vk::Left: edit_.MoveCaret(-1, extend); break;
    case platform::vk::Right: edit_.MoveCaret(1, extend); break;
    case platform::vk::Home: edit_.MoveCaretTo(0, extend); break;
    case platform::vk::End: edit_.MoveCaretTo(edit_.Length(), extend); break;
    // Delete can change the text, so it goes through Edited; the caret keys only need the repaint
    // below.
    case platform::vk::Delete: Edited(edit_.DeleteForward()); return;
    default: return;
    }
    Changed();
}

void ComboBox::DefaultKeyPress(int16_t keyAscii) {
    if (keyAscii == platform::vk::Back) {
        Edited(edit_.Backspace());
    } else if (keyAscii >= kFirstPrintable && keyAscii != kDeleteCharacter) {
        // A maximum length of 0 means no limit.
        Edited(edit_.InsertCharacter(static_cast<char32_t>(keyAscii), 0));
    }
}

void ComboBox::Edited(bool changed) {
    // SetListIndex would raise Click and select the whole text in the middle of typing. The list
    // follows before OnChange runs, so a handler reads a ListIndex that fits the new text.
    if (changed) items_.FollowCurrent(items_.FindExact(edit_.Text()));
    Changed();
    if (changed && OnChange) OnChange();
}

}  // namespace forms
