// A list box, plain or with a check box per item. In the check-box style an item's Selected
// state is its check mark; ItemCheck is raised whenever a mark changes.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "forms/Control.h"
#include "forms/ItemList.h"

namespace forms {

enum class ListBoxStyle : int16_t { Standard = 0, Checkbox = 1 };

class ListBox : public Control {
public:
    explicit ListBox(const ControlSite& site);
    std::string_view TypeName() const override { return "ListBox"; }

    ListBoxStyle Style() const { return style_; }
    void SetStyle(ListBoxStyle style);
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool sorted);

    void AddItem(std::string text, int index = -1);
    void RemoveItem(int index);  // error 5 out of range
    void Clear();
    int ListCount() const { return static_cast<int>(items_.Count()); }
    // The text of item i, or "" for i past the end; error 381 for a negative i.
    std::string List(int index) const;
    void SetList(int index, std::string text);  // error 381 out of range
    int32_t ItemData(int index) const;          // error 381 out of range
    void SetItemData(int index, int32_t data);
    int NewIndex() const { return items_.NewIndex(); }

    // The current item, -1 for none. Setting it raises Click, also when it names the current
    // item. Error 380 out of range.
    int ListIndex() const { return items_.Current(); }
    void SetListIndex(int index);
    // Check-box style: the item's check mark (raises ItemCheck when it changes). Standard
    // style: whether the item is the current one (setting it moves ListIndex).
    bool Selected(int index) const;  // error 381 out of range
    void SetSelected(int index, bool selected);

    // A person clicks item `index`: focus, then the item becomes current (Click).
    void ClickItem(int index);
    // A person clicks the check box of item `index`: focus, the mark flips (ItemCheck), then
    // the item becomes current (Click).
    void ClickItemCheck(int index);

    std::function<void()> OnClick;
    std::function<void(int index)> OnItemCheck;

protected:
    bool FocusableKind() const override { return true; }
    void DefaultKeyDown(int16_t keyCode, int16_t shift) override;
    void DefaultKeyPress(int16_t keyAscii) override;

private:
    void CheckClickable(int index) const;  // error 380 for an item that is not there

    ItemList items_;
    ListBoxStyle style_ = ListBoxStyle::Standard;
};

}  // namespace forms
