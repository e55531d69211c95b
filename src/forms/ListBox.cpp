// List boxes, plain or with check boxes.
#include "forms/ListBox.h"

#include <algorithm>

#include "forms/Errors.h"
#include "platform/Keyboard.h"

namespace forms {

// Puts styles, events and user input on top of an ItemList, which holds the rows and the current
// index. Clicks and movement keys end in SetListIndex, which raises Click; check marks change
// through SetSelected, which raises ItemCheck. Handlers run inside these calls, after the new
// state is stored.
ListBox::ListBox(const ControlSite& site) : Control(site) {
    SetBackColor(system_colour::Window);
    SetForeColor(system_colour::WindowText);
}

void ListBox::SetStyle(ListBoxStyle style) {
    style_ = style;
    Changed();
}

void ListBox::SetSorted(bool sorted) {
    items_.SetSorted(sorted);
    Changed();
}

void ListBox::AddItem(std::string text, int index) {
    items_.Add(std::move(text), index);
    Changed();
}

void ListBox::RemoveItem(int index) {
    items_.Remove(index);
    Changed();
}

void ListBox::Clear() {
    items_.Clear();
    Changed();
}

std::string ListBox::List(int index) const { return items_.TextAt(index); }

void ListBox::SetList(int index, std::string text) {
    items_.At(index).text = std::move(text);
    Changed();
}

int32_t ListBox::ItemData(int index) const { return items_.At(index).data; }

void ListBox::SetItemData(int index, int32_t data) { items_.At(index).data = data; }

void ListBox::SetListIndex(int index) {
    // Comes first so that an index refused with an error raises no Click.
    items_.SetCurrent(index);
    Changed();
    if (OnClick) OnClick();
}

bool ListBox::Selected(int index) const {
    const ItemList::Item& item = items_.At(index);  // error 381 out of range, in either style
    if (style_ == ListBoxStyle::Checkbox) return item.checked;
    return index == ListIndex();
}

void ListBox::SetSelected(int index, bool selected) {
    ItemList::Item& item = items_.At(index);  // error 381 out of range, in either style
    if (style_ == ListBoxStyle::Standard) {
        // SetListIndex raises Click even for the current item, hence the test. Clearing works only
        // on the current item: with item 2 current, clearing 2 gives -1 and clearing 1 does
        // nothing.
        if (selected && ListIndex() != index) SetListIndex(index);
        if (!selected && ListIndex() == index) SetListIndex(-1);
        return;
    }
    if (item.checked == selected) return;
    item.checked = selected;
    Changed();
    if (OnItemCheck) OnItemCheck(index);
}

void ListBox::CheckClickable(int index) const {
    if (index < 0 || index >= ListCount()) {
        ThrowError(error::InvalidPropertyValue, "No list item " + std::to_string(index) + " to click");
    }
}

void ListBox::ClickItem(int index) {
    if (!AcceptsUserInput()) return;
    // Checked before the focus moves, so a bad index leaves the focus where it was.
    CheckClickable(index);
    FocusForUserInput();
    SetListIndex(index);
}

void ListBox::ClickItemCheck(int index) {
    if (style_ != ListBoxStyle::Checkbox) {
        ClickItem(index);
        return;
    }
    if (!AcceptsUserInput()) return;
    CheckClickable(index);
    FocusForUserInput();
    // Going through SetSelected raises ItemCheck here, ahead of the Click from the next line.
    SetSelected(index, !items_.At(index).checked);
    SetListIndex(index);
}

void ListBox::DefaultKeyDown(int16_t keyCode, int16_t shift) {
    // In an empty list Home would ask for item 0, which does not exist.
    if ((shift & modifier::Alt) != 0 || ListCount() == 0) return;
    int next = ListIndex();
    switch (keyCode) {
    // With no current item (-1), Up gives max(0, -2) = 0 and Down gives min(count - 1, 0) = 0, so
    // both pick the first item.
    case platform::vk::Up: next = std::max(0, ListIndex() - 1); break;
    case platform::vk::Down: next = std::min(ListCount() - 1, ListIndex() + 1); break;
    case platform::vk::Home: next = 0; break;
    case platform::vk::End: next = ListCount() - 1; break;
    default: return;
    }
    // At either end the index stays put; without this test, holding the key down would raise Click
    // again and again.
    if (next != ListIndex()) SetListIndex(next);
}

void ListBox::DefaultKeyPress(int16_t keyAscii) {
    // Without a current item the index is -1, which At() refuses with an error.
    if (keyAscii == ' ' && style_ == ListBoxStyle::Checkbox && ListIndex() >= 0) {
        SetSelected(ListIndex(), !items_.At(ListIndex()).checked);
    }
}

}  // namespace forms
