// A rich-text document: one item per code point plus the end mark, each item an index into a
// shared format table. A paragraph end is the item '\r', a line break the item '\v' (vertical
// tab), so a document's text and its items pair one to one.
//
// This is the public model that readers of RTF outside the box (the translation memory) use.
// Positions are 0-based item indexes here; the box's automation surface counts from 1.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "rtfbox/CharFormat.h"

namespace rtfbox {

class FormatTable {
public:
    // Index of an equal format, adding it when new. Index 0 is the default format.
    uint32_t Intern(const CharFormat& format);
    const CharFormat& operator[](uint32_t index) const { return formats_.at(index); }
    std::size_t size() const { return formats_.size(); }

private:
    std::vector<CharFormat> formats_{CharFormat{}};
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
    void AppendCodePoint(char32_t codePoint, uint32_t formatIndex);
    void SetEndFormat(const CharFormat& format) { endFormat_ = formats_.Intern(format); }
    void SetEndFormatIndex(uint32_t index) { endFormat_ = index; }

    // The items' text as UTF-8, '\r' and '\v' kept.
    std::string Text() const;
    // Same text and the same format at every item and at the end mark.
    bool SameContent(const Document& other) const;

private:
    std::vector<Item> items_;
    FormatTable formats_;
    uint32_t endFormat_ = 0;
};

}  // namespace rtfbox
