// List items, sorted or in insertion order.
#include "forms/ItemList.h"

#include <algorithm>

#include "automation/Utf8.h"
#include "forms/Errors.h"

namespace forms {
namespace {

// Keeps list items in a vector and carries the current index along as items move. SortsBefore
// gives the one order used by SetSorted to sort existing items and by Add to find a place by
// binary search, so the two must not diverge. It and FindExact share FoldCase, which makes
// case-insensitive order and search agree. Positions are 0-based, with -1 for none.
constexpr char32_t kLatin1CapitalFirst = 0xC0, kLatin1CapitalLast = 0xDE, kMultiplicationSign = 0xD7;
constexpr char32_t kCaseOffset = 0x20;

char32_t FoldCase(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + kCaseOffset;
    // É (0xC9) becomes é (0xE9). The multiplication sign sits among the capitals but is no letter;
    // folding it would make it equal to the division sign, 0xF7.
    if (c >= kLatin1CapitalFirst && c <= kLatin1CapitalLast && c != kMultiplicationSign) return c + kCaseOffset;
    return c;
}

}  // namespace

bool SortsBefore(std::string_view a, std::string_view b) {
    const std::u32string left = automation::ToUtf32(a), right = automation::ToUtf32(b);
    const auto folded = [](char32_t x, char32_t y) { return FoldCase(x) < FoldCase(y); };
    if (std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), folded)) return true;
    if (std::lexicographical_compare(right.begin(), right.end(), left.begin(), left.end(), folded)) return false;
    // Reached only when the texts are equal but for case: "A" (65) then goes before "a" (97), and
    // identical texts give false both ways, as the sort algorithms require.
    return left < right;
}

void ItemList::SetSorted(bool sorted) {
    if (sorted && !sorted_) {
        // Positions are sorted rather than items, so the current item can be traced: for "b", "a"
        // with current 0, the order becomes 1, 0 and current follows "b" to 1.
        std::vector<std::size_t> order(items_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(),
                         [this](std::size_t x, std::size_t y) { return SortsBefore(items_[x].text, items_[y].text); });
        std::vector<Item> sortedItems;
        sortedItems.reserve(items_.size());
        int followed = -1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (static_cast<int>(order[i]) == current_) followed = static_cast<int>(i);
            sortedItems.push_back(std::move(items_[order[i]]));
        }
        items_ = std::move(sortedItems);
        current_ = followed;
    }
    sorted_ = sorted;
}

int ItemList::Add(std::string text, int index) {
    if (index < -1) ThrowError(error::InvalidProcedureCall, "List index " + std::to_string(index) + " is negative");
    std::size_t place = items_.size();
    // A sorted list picks the place itself and ignores index, once it has passed the check against
    // -1.
    if (sorted_) {
        // After every item that does not sort after it: equal texts keep their adding order.
        place = static_cast<std::size_t>(
            std::upper_bound(items_.begin(), items_.end(), text,
                             [](const std::string& t, const Item& item) { return SortsBefore(t, item.text); }) -
            items_.begin());
    } else if (index >= 0) {
        if (static_cast<std::size_t>(index) > items_.size()) {
            ThrowError(error::InvalidProcedureCall, "List index " + std::to_string(index) + " is past the end");
        }
        place = static_cast<std::size_t>(index);
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(place), Item{std::move(text), 0, false});
    newIndex_ = static_cast<int>(place);
    // An item put at or before the current one pushes it down: current 1 becomes 2 after adding at
    // 1. With no current item, -1 is below any place and stays.
    if (current_ >= newIndex_) ++current_;
    return newIndex_;
}

void ItemList::Remove(int index) {
    if (index < 0) ThrowError(error::InvalidProcedureCall, "List index " + std::to_string(index) + " is negative");
    if (static_cast<std::size_t>(index) >= items_.size()) {
        ThrowError(error::InvalidProcedureCall, "List index " + std::to_string(index) + " is out of range");
    }
    items_.erase(items_.begin() + index);
    if (current_ == index) {
        current_ = -1;
    } else if (current_ > index) {
        --current_;
    }
}

void ItemList::Clear() {
    items_.clear();
    current_ = -1;
    newIndex_ = -1;
}

const ItemList::Item& ItemList::At(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= items_.size()) {
        ThrowError(error::InvalidPropertyArrayIndex, "Invalid property array index " + std::to_string(index));
    }
    return items_[static_cast<std::size_t>(index)];
}

// Writing a new text through this reference does not move the item, while a sorted Add relies on
// the items being in order.
ItemList::Item& ItemList::At(int index) {
    return const_cast<Item&>(static_cast<const ItemList&>(*this).At(index));
}

void ItemList::SetCurrent(int index) {
    if (index < -1 || index >= static_cast<int>(items_.size())) {
        ThrowError(error::InvalidPropertyValue, "ListIndex " + std::to_string(index) + " is out of range");
    }
    current_ = index;
}

std::string ItemList::TextAt(int index) const {
    if (index < 0) ThrowError(error::InvalidPropertyArrayIndex, "Invalid property array index " + std::to_string(index));
    if (static_cast<std::size_t>(index) >= items_.size()) return {};
    return items_[static_cast<std::size_t>(index)].text;
}

int ItemList::FindExact(std::string_view text) const {
    const std::u32string wanted = automation::ToUtf32(text);
    const auto sameLetter = [](char32_t x, char32_t y) { return FoldCase(x) == FoldCase(y); };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const std::u32string have = automation::ToUtf32(items_[i].text);
        // Given both ends, std::equal also rejects texts of different length, so a mere prefix
        // does not match.
        if (std::equal(have.begin(), have.end(), wanted.begin(), wanted.end(), sameLetter)) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace forms
