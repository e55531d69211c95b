// The items of a list box or a combo box's list: texts with a 32-bit data value and a checked
// state, kept in insertion order or sorted without regard to case.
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
    // Switching sorting on sorts the items already there. Returns where the item that stood at
    // `follow` stands now (-1 stays -1).
    int SetSorted(bool sorted, int follow = -1);

    // Adds an item at `index` (the end when negative) or, when sorted, at its sorted place.
    // Returns where it went. Error 5 for an index past the end.
    std::size_t Add(std::string text, int index);
    // Error 5 for an index out of range.
    void Remove(std::size_t index);
    void Clear() { items_.clear(); }

    // Error 381 (invalid property array index) for an index out of range.
    const Item& At(std::size_t index) const;
    Item& At(std::size_t index);
    // The text of item `index`, or "" past the end; negative indexes are error 381.
    std::string TextAt(int index) const;
    // First item whose text equals `text` without regard to case; -1 when none.
    int FindExact(std::string_view text) const;

private:
    std::vector<Item> items_;
    bool sorted_ = false;
};

}  // namespace forms
