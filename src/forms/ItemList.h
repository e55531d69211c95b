// The items of a list box or a combo box's list: texts with a 32-bit data value and a checked
// state, kept in insertion order or sorted without regard to case, and which of them is the
// current one (ListIndex) and where the last one added went (NewIndex). Adding, removing and
// sorting keep the current item current.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace forms {

// The sorted lists' order: texts compared without regard to case (ASCII and Latin-1 letters
// fold), code point by code point; texts equal but for case keep a fixed order by their exact
// code points, so exact duplicates always sit side by side.
bool SortsBefore(std::string_view a, std::string_view b);

class ItemList {
public:
    struct Item {
        std::string text;
        int32_t data = 0;
        bool checked = false;
    };

    std::size_t Count() const { return items_.size(); }
    bool Sorted() const { return sorted_; }
    // Switching sorting on sorts the items already there.
    void SetSorted(bool sorted);

    // Adds an item at `index` (the end when -1) or, when sorted, at its sorted place. Returns
    // where it went. Error 5 for an index below -1 or past the end.
    int Add(std::string text, int index);
    // Error 5 for an index out of range.
    void Remove(int index);
    void Clear();

    // Error 381 (invalid property array index) for an index out of range.
    const Item& At(int index) const;
    Item& At(int index);
    // The text of item `index`, or "" past the end; negative indexes are error 381.
    std::string TextAt(int index) const;
    // First item whose text equals `text` without regard to case; -1 when none.
    int FindExact(std::string_view text) const;

    // The current item, -1 for none. Error 380 (invalid property value) out of range.
    int Current() const { return current_; }
    void SetCurrent(int index);
    // The current item without a range check: for an index the list itself has found.
    void FollowCurrent(int index) { current_ = index; }
    // Where the last Add put its item; -1 before any and after Clear.
    int NewIndex() const { return newIndex_; }

private:
    std::vector<Item> items_;
    bool sorted_ = false;
    int current_ = -1;
    int newIndex_ = -1;
};

}  // namespace forms
