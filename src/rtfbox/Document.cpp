// The document model: the format table and the item sequence.
#include "rtfbox/Document.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>

#include "platform/TextEncoding.h"

namespace rtfbox {
namespace {

// -0 equals +0 under ==, so both must hash alike.
std::size_t HashFloat(float value) {
    return value == 0.0f ? 0 : std::hash<uint32_t>{}(std::bit_cast<uint32_t>(value));
}

// The shifts of the running seed make the result depend on order, so the same text as fontName or
// as carried gives different hashes.
void Combine(std::size_t& seed, std::size_t value) {
    seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

// Equal formats must hash alike, or Intern would miss an existing entry and add a second one. A
// field that equality ignores must therefore stay out of this hash.
std::size_t CharFormatHash::operator()(const CharFormat& f) const noexcept {
    // One bit for each flag, so combinations stay distinct: bold with underline is 1 + 4 = 5.
    const unsigned flags = (f.bold ? 1u : 0u) | (f.italic ? 2u : 0u) | (f.underline ? 4u : 0u) |
                           (f.shadow ? 8u : 0u) | (f.emboss ? 16u : 0u) | (f.extraA ? 32u : 0u) |
                           (f.extraB ? 64u : 0u);
    std::size_t seed = flags;
    Combine(seed, HashFloat(f.size));
    Combine(seed, HashFloat(f.offset));
    Combine(seed, std::hash<std::string>{}(f.fontName));
    // Going through uint16_t avoids sign extension: a charset of -1 is mixed in as 65535.
    Combine(seed, static_cast<uint16_t>(f.charset));
    Combine(seed, f.colour);
    Combine(seed, std::hash<std::string>{}(f.carried));
    return seed;
}

// An index is the format's position in formats_, and entries are not removed, so indexes held by
// items stay valid. The first format that differs from the default gets 1. Adding may move the
// list, so a reference taken from operator[] must not be kept across this call.
uint32_t FormatTable::Intern(const CharFormat& format) {
    if (auto found = index_.find(format); found != index_.end()) return found->second;
    const auto index = static_cast<uint32_t>(formats_.size());
    formats_.push_back(format);
    index_.emplace(format, index);
    return index;
}

std::size_t FormatTable::HeapBytes() const {
    std::size_t bytes = formats_.capacity() * sizeof(CharFormat);
    // Each format is held twice (list and index) plus a hash node and bucket.
    bytes += index_.size() * (sizeof(CharFormat) + sizeof(uint32_t) + 2 * sizeof(void*));
    bytes += index_.bucket_count() * sizeof(void*);
    for (const auto& format : formats_) {
        // A capacity above the size of the string object cannot fit inside it, so it is counted as
        // heap. It counts twice because the list and the index each hold a copy.
        if (format.fontName.capacity() > sizeof(std::string)) bytes += 2 * format.fontName.capacity();
        if (format.carried.capacity() > sizeof(std::string)) bytes += 2 * format.carried.capacity();
    }
    return bytes;
}

void Document::Append(std::string_view utf8, const CharFormat& format) {
    AppendItemsOfText(utf8, formats_.Intern(format), items_);
}

// The loop relies on DecodeUtf8At moving i past the code point it read, so utf8[i] below is
// already the next byte. "a\r\nb" gives three items: 'a', '\r', 'b'.
void Document::AppendItemsOfText(std::string_view utf8, uint32_t formatIndex, std::vector<Item>& items) {
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = platform::DecodeUtf8At(utf8, i);
        if (cp == U'\r' && i < utf8.size() && utf8[i] == '\n') ++i;
        if (cp == U'\n') cp = U'\r';
        items.push_back({cp, formatIndex});
    }
}

// Overwrites the part both ranges share, then erases or inserts only the difference. With 5 items,
// replacing 3 from position 1 by a single item overwrites item 1 and erases items 2 and 3, leaving
// 3. The span must not point into this document's own items, since they are moved while it is
// read.
void Document::Replace(std::size_t position, std::size_t count, std::span<const Item> items) {
    position = std::min(position, items_.size());
    // Subtracting after position is clamped keeps position + count from wrapping, so a huge count
    // simply means the rest.
    count = std::min(count, items_.size() - position);
    const auto first = items_.begin() + static_cast<std::ptrdiff_t>(position);
    const std::size_t common = std::min(count, items.size());
    std::copy_n(items.begin(), common, first);
    if (count > items.size()) {
        items_.erase(first + static_cast<std::ptrdiff_t>(common), first + static_cast<std::ptrdiff_t>(count));
    } else if (items.size() > count) {
        items_.insert(first + static_cast<std::ptrdiff_t>(common), items.begin() + static_cast<std::ptrdiff_t>(common),
                      items.end());
    }
}

std::size_t Document::HeapBytes() const {
    return items_.capacity() * sizeof(Item) + formats_.HeapBytes();
}

std::string Document::Text() const { return TextOf(0, items_.size()); }

std::string Document::TextOf(std::size_t position, std::size_t count) const {
    position = std::min(position, items_.size());
    count = std::min(count, items_.size() - position);
    std::string text;
    text.reserve(count);
    for (std::size_t i = position; i < position + count; ++i) platform::AppendUtf8(text, items_[i].codePoint);
    return text;
}

bool Document::SameContent(const Document& other) const {
    if (items_.size() != other.items_.size()) return false;
    if (EndFormat() != other.EndFormat()) return false;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].codePoint != other.items_[i].codePoint) return false;
        // Equal indexes in two tables need not mean equal formats; compare the formats.
        if (Format(i) != other.Format(i)) return false;
    }
    return true;
}

Document Document::Slice(std::size_t position, std::size_t count) const {
    position = std::min(position, items_.size());
    count = std::min(count, items_.size() - position);
    Document slice;
    slice.Reserve(count);
    // Formats are re-interned: the slice's table holds only what its items use.
    std::unordered_map<uint32_t, uint32_t> mapped;
    // Translates an index of this table into one of the slice's table, and interns a format only
    // the first time its index turns up. Items with formats 7, 7, 3 cost two Intern calls, not
    // three.
    auto map = [&](uint32_t index) {
        auto [it, added] = mapped.try_emplace(index, 0);
        if (added) it->second = slice.formats_.Intern(formats_[index]);
        return it->second;
    };
    for (std::size_t i = position; i < position + count; ++i) {
        slice.items_.push_back({items_[i].codePoint, map(items_[i].format)});
    }
    // The last item's index already belongs to the slice's table, while endFormat_ must be mapped
    // first. The test uses the clamped count, so a position past the end takes the first branch
    // and back() is not called on an empty list.
    slice.endFormat_ = count == 0 ? map(endFormat_) : slice.items_.back().format;
    return slice;
}

}  // namespace rtfbox
