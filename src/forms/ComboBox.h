// A drop-down combo box: an edit part with a list of items that carry 32-bit data. Choosing an
// entry from the list (by mouse or arrow keys) raises Click; editing the text raises Change.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "forms/Control.h"
#include "forms/EditableText.h"
#include "forms/ItemList.h"

namespace forms {

class ComboBox : public Control {
public:
    explicit ComboBox(const ControlSite& site);
    std::string_view TypeName() const override { return "ComboBox"; }

    const std::string& Text() const { return edit_.Text(); }
    // Raises Change when the text differs. ListIndex becomes the item with that text (compared
    // without regard to case), or -1.
    void SetText(std::string text);
    std::size_t SelStart() const { return edit_.SelStart(); }
    void SetSelStart(std::size_t start);
    std::size_t SelLength() const { return edit_.SelLength(); }
    void SetSelLength(std::size_t length);

    // ---- the list ----
    bool Sorted() const { return items_.Sorted(); }
    void SetSorted(bool sorted);
    // Adds an item at `index` (at the end when -1; at its sorted place in a sorted list).
    void AddItem(std::string text, int index = -1);
    void RemoveItem(int index);  // error 5 out of range
    void Clear();                // empties the list and the text
    int ListCount() const { return static_cast<int>(items_.Count()); }
    // The text of item i, or "" for i past the end; error 381 for a negative i.
    std::string List(int index) const;
    void SetList(int index, std::string text);  // error 381 out of range
    int32_t ItemData(int index) const;          // error 381 out of range
    void SetItemData(int index, int32_t data);
    // Where the last AddItem put its item; -1 before any.
    int NewIndex() const { return items_.NewIndex(); }
    // The chosen item, -1 for none. Setting it shows the item's text and raises Click (also for
    // the current item or -1). Error 380 out of range.
    int ListIndex() const { return items_.Current(); }
    void SetListIndex(int index);

    // A person picks item `index` from the drop-down list: focus, then as SetListIndex.
    void ChooseItem(int index);

    std::function<void()> OnClick;
    std::function<void()> OnChange;

protected:
    bool FocusableKind() const override { return true; }
    void DefaultKeyDown(int16_t keyCode, int16_t shift) override;
    void DefaultKeyPress(int16_t keyAscii) override;

private:
    void Edited(bool changed);
    void StepThroughList(int step);

    EditableText edit_;
    ItemList items_;
};

}  // namespace forms
