// A rich-text document: one item per code point plus the end mark, each item an index into a
// shared format table. A paragraph end is the item '\r', a line break the item '\v' (vertical
// tab), so a document's text and its items pair one to one.
//
// This is the public model that readers of RTF outside the box (the translation memory) use.
// Positions are 0-based item indexes here; the box's automation surface counts from 1.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rtfbox/CharFormat.h"

namespace rtfbox {

struct CharFormatHash {
    std::size_t operator()(const CharFormat& format) const noexcept;
};

class FormatTable {
public:
    // Index of an equal format, adding it when new. Index 0 is the default format.
    uint32_t Intern(const CharFormat& format);
    const CharFormat& operator[](uint32_t index) const { return formats_.at(index); }
    std::size_t size() const { return formats_.size(); }
    // Bytes the table holds on the heap, for memory measurements.
    std::size_t HeapBytes() const;

private:
    std::vector<CharFormat> formats_{CharFormat{}};
    std::unordered_map<CharFormat, uint32_t, CharFormatHash> index_{{CharFormat{}, 0}};
};

class Document {
public:
    struct Item {
        char32_t codePoint;
        uint32_t format;  // index into formats()
    };

    // Number of character items, not counting the end mark.
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    char32_t CodePoint(std::size_t i) const { return items_[i].codePoint; }
    const CharFormat& Format(std::size_t i) const { return formats_[items_[i].format]; }
    uint32_t FormatIndex(std::size_t i) const { return items_[i].format; }
    // The end mark's format: what typing at the end of the document uses.
    const CharFormat& EndFormat() const { return formats_[endFormat_]; }
    uint32_t EndFormatIndex() const { return endFormat_; }

    const std::vector<Item>& items() const { return items_; }
    FormatTable& formats() { return formats_; }
    const FormatTable& formats() const { return formats_; }

    // Appends text (UTF-8) in one format; "\r\n" and "\n" become '\r'.
    void Append(std::string_view utf8, const CharFormat& format);
    // The items of UTF-8 text in one format, by the same rule, appended to `items`.
    static void AppendItemsOfText(std::string_view utf8, uint32_t formatIndex, std::vector<Item>& items);
    void AppendCodePoint(char32_t codePoint, uint32_t formatIndex) { items_.push_back({codePoint, formatIndex}); }
    void SetEndFormat(const CharFormat& format) { endFormat_ = formats_.Intern(format); }
    void SetEndFormatIndex(uint32_t index) { endFormat_ = index; }

    // Editing primitives. Format indexes in `items` must belong to this document's table.
    // Replaces `count` items from `position` (both clamped to the document) by `items`.
    void Replace(std::size_t position, std::size_t count, std::span<const Item> items);
    void SetFormatIndex(std::size_t i, uint32_t formatIndex) { items_.at(i).format = formatIndex; }
    // Removes every item; the end mark and the format table stay.
    void ClearItems() { items_.clear(); }
    void Reserve(std::size_t itemCount) { items_.reserve(itemCount); }
    // Gives back spare item capacity, so an item costs its 8 bytes and no more.
    void ShrinkToFit() { items_.shrink_to_fit(); }
    // Bytes the document holds on the heap (items and format table), for memory measurements.
    std::size_t HeapBytes() const;

    // The items' text as UTF-8, '\r' and '\v' kept.
    std::string Text() const;
    // The text of items [position, position + count) (clamped), as UTF-8.
    std::string TextOf(std::size_t position, std::size_t count) const;
    // Same text and the same format at every item and at the end mark.
    bool SameContent(const Document& other) const;
    // Items [position, position + count) as a document of their own; its end mark takes the
    // format of the last item copied (of this document's end mark when nothing is copied).
    Document Slice(std::size_t position, std::size_t count) const;

private:
    std::vector<Item> items_;
    FormatTable formats_;
    uint32_t endFormat_ = 0;
};

static_assert(sizeof(Document::Item) == 8, "a character item costs 8 bytes");

}  // namespace rtfbox
