// The units of one import, with their duplicate check.
#include "corvane/ImportedUnits.h"

#include <functional>
#include <string_view>

#include "corvane/LargePages.h"

namespace corvane {

// Finds duplicate units by hashing their content and probing a flat table whose entries point into
// units_. Find computes the hash and the entry, Holds reads that entry, and Add fills it and moves
// the texts in. Equal hashes are settled by comparing the fields themselves, so a collision never
// passes for a duplicate.
uint64_t ImportedUnits::ContentHashOf(const SegmentRecord& source, const SegmentRecord& target) {
    uint64_t hash = 0x9E3779B97F4A7C15ull;
    for (const std::string* field : {&source.text, &source.markup, &source.format, &target.text, &target.markup, &target.format}) {
        // Each field's length goes in with it, so no text passes for another's field boundary.
        hash = (hash ^ std::hash<std::string_view>{}(*field)) * 0xFF51AFD7ED558CCDull;
        hash = (hash ^ field->size()) * 0xC4CEB9FE1A85EC53ull;
    }
    return hash ^ (hash >> 31);
}

bool ImportedUnits::SameContent(const Unit& kept, const UnitRecord& unit) {
    return kept.sourceText == unit.source.text && kept.sourceMarkup == unit.source.markup &&
           kept.sourceFormat == unit.source.format && kept.targetText == unit.target.text &&
           kept.targetMarkup == unit.target.markup && kept.targetFormat == unit.target.format;
}

std::size_t ImportedUnits::EntryOf(uint64_t hash, const UnitRecord* unit) const {
    // The mask works because the table size stays a power of two: 64 at first, then doubled.
    const std::size_t mask = table_.size() - 1;
    // The probe ends because at least half the entries are free.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const uint32_t entry = table_[at];
        if (entry == 0) return at;
        if (unit && hashes_[at] == hash && SameContent(units_[entry - 1], *unit)) return at;
    }
}

ImportedUnits::Place ImportedUnits::Find(const UnitRecord& unit) const {
    const uint64_t hash = ContentHashOf(unit.source, unit.target);
    return {EntryOf(hash, &unit), hash};
}

void ImportedUnits::Grow() {
    std::vector<uint32_t> oldTable = std::move(table_);
    std::vector<uint64_t> oldHashes = std::move(hashes_);
    table_ = {};
    hashes_ = {};
    // Reserved first, so that assign fills this allocation instead of making its own.
    ReserveOnLargePages(table_, oldTable.size() * 2);
    ReserveOnLargePages(hashes_, oldTable.size() * 2);
    table_.assign(oldTable.size() * 2, 0);
    hashes_.assign(oldTable.size() * 2, 0);
    for (std::size_t i = 0; i < oldTable.size(); ++i) {
        if (oldTable[i] == 0) continue;
        // Entries already in the table differ in content, so a null unit skips the comparison and
        // takes the first free entry.
        const std::size_t at = EntryOf(oldHashes[i], nullptr);
        table_[at] = oldTable[i];
        hashes_[at] = oldHashes[i];
    }
}

void ImportedUnits::Add(const Place& place, UnitRecord&& unit, uint64_t recency) {
    std::size_t at = place.entry;
    // With 64 entries, the 33rd unit makes 66 > 64 and the table grows.
    if ((units_.size() + 1) * 2 > table_.size()) {
        Grow();
        // Growing moved the entries, so the place is looked up again, while the unit still has its
        // texts.
        at = EntryOf(place.hash, &unit);
    }
    // A duplicate is still kept in units_, but the entry goes on pointing at the first one.
    if (table_[at] == 0) {
        table_[at] = static_cast<uint32_t>(units_.size() + 1);
        hashes_[at] = place.hash;
    }
    Unit& kept = units_.emplace_back();
    kept.id = unit.id;
    kept.sourceText = std::move(unit.source.text);
    kept.sourceMarkup = std::move(unit.source.markup);
    kept.sourceFormat = std::move(unit.source.format);
    kept.targetText = std::move(unit.target.text);
    kept.targetMarkup = std::move(unit.target.markup);
    kept.targetFormat = std::move(unit.target.format);
    kept.recency = recency;
}

}  // namespace corvane
