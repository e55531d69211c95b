// The units one import has added so far, kept until it commits: their texts go to the index
// then, and an import's own duplicates are found among them by content, through a flat table of
// content hashes, without a second copy of any text (an import brings up to millions of units).
#pragma once
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "corvane/MemoryStore.h"

namespace corvane {

class ImportedUnits {
public:
    struct Unit {
        UnitId id = 0;
        // Both sides without their rtf, which tells no two units apart.
        std::string sourceText, sourceMarkup, sourceFormat;
        std::string targetText, targetMarkup, targetFormat;
        uint64_t recency = 0;
    };

    // Where a unit's content (both sides' text, inline markup and format) is or would be kept.
    struct Place {
        std::size_t entry;
        uint64_t hash;
    };
    Place Find(const UnitRecord& unit) const;
    // Whether a unit with that content has been added.
    bool Holds(const Place& place) const { return table_[place.entry] != 0; }
    bool Holds(const UnitRecord& unit) const { return Holds(Find(unit)); }
    // Keeps the unit's texts, moved out of it; `unit.id` is its id in the store. `place` is
    // what Find said of it, with nothing added since.
    void Add(const Place& place, UnitRecord&& unit, uint64_t recency);
    void Add(UnitRecord&& unit, uint64_t recency) { Add(Find(unit), std::move(unit), recency); }
    const std::deque<Unit>& units() const { return units_; }
    std::size_t size() const { return units_.size(); }

private:
    static uint64_t ContentHashOf(const SegmentRecord& source, const SegmentRecord& target);
    static bool SameContent(const Unit& kept, const UnitRecord& unit);
    // The entry holding a unit of this hash and content, or the free one where it would go.
    std::size_t EntryOf(uint64_t hash, const UnitRecord* unit) const;
    void Grow();

    std::deque<Unit> units_;  // never moved as it grows
    // Open addressing, at most half full: per entry the index into units_ + 1 (0 = free) and that
    // unit's content hash, so that neither a probe nor growing the table looks at other units.
    std::vector<uint32_t> table_ = std::vector<uint32_t>(64, 0);
    std::vector<uint64_t> hashes_ = std::vector<uint64_t>(64, 0);
};

}  // namespace corvane
