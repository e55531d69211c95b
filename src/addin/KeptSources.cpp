// Segment records in shape tags.
#include "addin/KeptSources.h"

#include <algorithm>
#include <charconv>

#include "automation/Utf8.h"

namespace addin {

namespace {

// Turns the records of translated segments into tag values and back. Reading filters a shape's
// tags by prefix and parses each value; writing builds the same bar-separated layout, so
// ParseRecord and ValueOf must change together. Callers get copies, and a changed record reaches
// the shape only through WriteKeptSource.
constexpr const char* kRecordVersion = "1";

bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && automation::EqualsNoCase(std::string_view(text).substr(0, prefix.size()), prefix);
}

// Takes one number and its bar off the front of the text. An empty field, trailing characters or a
// number out of range fails and leaves the text where it was. A minus sign is accepted for signed
// types only, so row -1 parses but start -1 does not.
template <class Number>
bool ReadField(std::string_view& rest, Number& value) {
    const auto bar = rest.find('|');
    if (bar == std::string_view::npos) return false;
    const auto field = rest.substr(0, bar);
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (ec != std::errc() || end != field.data() + field.size()) return false;
    rest.remove_prefix(bar + 1);
    return true;
}

// A record's fields before its source, which is left in `value`.
std::optional<KeptSource> ParseFields(const std::string& name, std::string_view& value) {
    KeptSource record;
    int version = 0;
    if (!ReadField(value, version) || std::to_string(version) != kRecordVersion) return std::nullopt;
    if (!ReadField(value, record.row) || !ReadField(value, record.column) || !ReadField(value, record.paragraph) ||
        !ReadField(value, record.start) || !ReadField(value, record.length)) {
        return std::nullopt;
    }
    record.tagName = name;
    return record;
}

// The records of the shape's tags that `wanted` picks by their fields, in tag order; the source
// and the provider are read only for those.
template <class Wanted>
std::vector<KeptSource> RecordsOf(const powerpoint::Shape& shape, const Wanted& wanted) {
    std::vector<KeptSource> records;
    for (const auto& [name, value] : shape.GetTags().Entries()) {
        if (!StartsWithNoCase(name, kSegmentTagPrefix)) continue;
        std::string_view rest = value;
        auto record = ParseFields(name, rest);
        if (!record || !wanted(*record)) continue;
        record->sourceRtf = std::string(rest);
        if (auto provider = shape.GetTags().Find(name + kMtTagSuffix)) record->machineTranslation = *provider;
        records.push_back(std::move(*record));
    }
    return records;
}

std::string ValueOf(const KeptSource& r) {
    return std::string(kRecordVersion) + "|" + std::to_string(r.row) + "|" + std::to_string(r.column) + "|" +
           std::to_string(r.paragraph) + "|" + std::to_string(r.start) + "|" + std::to_string(r.length) + "|" + r.sourceRtf;
}

}  // namespace

std::vector<KeptSource> KeptSourcesOf(const powerpoint::Shape& shape) {
    return RecordsOf(shape, [](const KeptSource&) { return true; });
}

std::vector<KeptSource> KeptSourcesOf(const powerpoint::Shape& shape, int row, int column, int paragraph) {
    std::vector<KeptSource> records = RecordsOf(shape, [&](const KeptSource& r) {
        return r.row == row && r.column == column && r.paragraph == paragraph;
    });
    std::sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return records;
}

namespace {

// The record tag name with the smallest number that no tag has (tag names match without regard
// to case), found in one pass over the tags rather than one search per number tried.
std::string FreeRecordName(const powerpoint::Tags& tags) {
    const std::string_view prefix = kSegmentTagPrefix;
    std::vector<bool> used(tags.Count() + 2, false);
    for (const auto& entry : tags.Entries()) {
        const std::string& name = entry.first;
        if (!StartsWithNoCase(name, prefix)) continue;
        const std::string_view digits = std::string_view(name).substr(prefix.size());
        std::size_t n = 0;
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // Only the number as it is written in a name counts: "PELORIN_SEG01" is not number 1.
        if (ec != std::errc() || end != digits.data() + digits.size() || std::to_string(n) != digits) continue;
        if (n < used.size()) used[n] = true;
    }
    std::size_t n = 1;
    while (used[n]) ++n;
    return std::string(prefix) + std::to_string(n);
}

}  // namespace

void WriteKeptSource(powerpoint::Shape& shape, KeptSource& record) {
    if (record.tagName.empty()) record.tagName = FreeRecordName(shape.GetTags());
    shape.GetTags().Add(record.tagName, ValueOf(record));
    const std::string mtTag = record.tagName + kMtTagSuffix;
    if (!record.machineTranslation.empty()) shape.GetTags().Add(mtTag, record.machineTranslation);
    else shape.GetTags().Delete(mtTag);
}

void DeleteKeptSource(powerpoint::Shape& shape, const KeptSource& record) {
    shape.GetTags().Delete(record.tagName);
    shape.GetTags().Delete(record.tagName + kMtTagSuffix);
}

void ShiftKeptSourcesAfter(powerpoint::Shape& shape, int row, int column, int paragraph, std::size_t start,
                       std::size_t oldLength, std::size_t newLength) {
    if (oldLength == newLength) return;
    for (KeptSource& record : KeptSourcesOf(shape, row, column, paragraph)) {
        // Records starting inside the old text stay put. The second test matters when oldLength is
        // 0: the record at start itself would otherwise count as lying after the text and be
        // moved.
        if (record.start < start + oldLength || record.start == start) continue;
        // Adding before subtracting keeps the unsigned arithmetic from wrapping when the text
        // shrinks. If 5 code points at 10 become 8, a record at 15 moves to 18.
        record.start = record.start + newLength - oldLength;
        WriteKeptSource(shape, record);
    }
}

}  // namespace addin
