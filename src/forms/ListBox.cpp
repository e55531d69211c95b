// List boxes, plain or with check boxes.
#include "forms/ListBox.h"

#include <algorithm>

#include "forms/Errors.h"
#include "platform/Keyboard.h"

namespace forms {

ListBox::ListBox(const ControlSite& site) : Control(site) {
    SetBackColor(system_colour::Window);
    SetForeColor(system_colour::WindowText);
}

void ListBox::SetStyle(ListBoxStyle style) {
    style_ = style;
    Changed();
}

void ListBox::SetSorted(bool sorted) {
    listIndex_ = items_.SetSorted(sorted, listIndex_);
    Changed();
}

void ListBox::AddItem(std::string text, int index) {
    if (index < -1) ThrowError(error::InvalidProcedureCall, "List index " + std::to_string(index) + " is negative");
    const auto place = static_cast<int>(items_.Add(std::move(text), index));
    newIndex_ = place;
    if (listIndex_ >= place) ++listIndex_;
    Changed();
}

void ListBox::RemoveItem(int index) {
    if (index < 0) ThrowError(error::InvalidProcedureCall, "List index " + std::to_string(index) + " is negative");
    items_.Remove(static_cast<std::size_t>(index));
    if (listIndex_ == index) {
        listIndex_ = -1;
    } else if (listIndex_ > index) {
        --listIndex_;
    }
    Changed();
}

void ListBox::Clear() {
    items_.Clear();
    listIndex_ = -1;
    newIndex_ = -1;
    Changed();
}

std::string ListBox::List(int index) const { return items_.TextAt(index); }

void ListBox::CheckIndex(int index) const {
    if (index < 0 || index >= ListCount()) {
        ThrowError(error::InvalidPropertyArrayIndex, "Invalid property array index " + std::to_string(index));
    }
}

void ListBox::SetList(int index, std::string text) {
    CheckIndex(index);
    items_.At(static_cast<std::size_t>(index)).text = std::move(text);
    Changed();
}

int32_t ListBox::ItemData(int index) const {
    CheckIndex(index);
    return items_.At(static_cast<std::size_t>(index)).data;
}

void ListBox::SetItemData(int index, int32_t data) {
    CheckIndex(index);
    items_.At(static_cast<std::size_t>(index)).data = data;
}

void ListBox::SetListIndex(int index) {
    if (index < -1 || index >= ListCount()) {
        ThrowError(error::InvalidPropertyValue, "ListIndex " + std::to_string(index) + " is out of range");
    }
    listIndex_ = index;
    Changed();
    if (OnClick) OnClick();
}

bool ListBox::Selected(int index) const {
    CheckIndex(index);
    if (style_ == ListBoxStyle::Checkbox) return items_.At(static_cast<std::size_t>(index)).checked;
    return index == listIndex_;
}

void ListBox::SetSelected(int index, bool selected) {
    CheckIndex(index);
    if (style_ == ListBoxStyle::Standard) {
        if (selected && listIndex_ != index) SetListIndex(index);
        if (!selected && listIndex_ == index) SetListIndex(-1);
        return;
    }
    auto& item = items_.At(static_cast<std::size_t>(index));
    if (item.checked == selected) return;
    item.checked = selected;
    Changed();
    if (OnItemCheck) OnItemCheck(index);
}

void ListBox::ClickItem(int index) {
    if (!AcceptsUserInput()) return;
    if (index < 0 || index >= ListCount()) {
        ThrowError(error::InvalidPropertyValue, "No list item " + std::to_string(index) + " to click");
    }
    FocusForUserInput();
    SetListIndex(index);
}

void ListBox::ClickItemCheck(int index) {
    if (style_ != ListBoxStyle::Checkbox) {
        ClickItem(index);
        return;
    }
    if (!AcceptsUserInput()) return;
    if (index < 0 || index >= ListCount()) {
        ThrowError(error::InvalidPropertyValue, "No list item " + std::to_string(index) + " to click");
    }
    FocusForUserInput();
    SetSelected(index, !items_.At(static_cast<std::size_t>(index)).checked);
    SetListIndex(index);
}

void ListBox::DefaultKeyDown(int16_t keyCode, int16_t shift) {
    if ((shift & modifier::Alt) != 0 || ListCount() == 0) return;
    int next = listIndex_;
    switch (keyCode) {
    case platform::vk::Up: next = std::max(0, listIndex_ - 1); break;
    case platform::vk::Down: next = std::min(ListCount() - 1, listIndex_ + 1); break;
    case platform::vk::Home: next = 0; break;
    case platform::vk::End: next = ListCount() - 1; break;
    default: return;
    }
    if (next != listIndex_) SetListIndex(next);
}

void ListBox::DefaultKeyPress(int16_t keyAscii) {
    if (keyAscii == ' ' && style_ == ListBoxStyle::Checkbox && listIndex_ >= 0) {
        SetSelected(listIndex_, !items_.At(static_cast<std::size_t>(listIndex_)).checked);
    }
}

}  // namespace forms
