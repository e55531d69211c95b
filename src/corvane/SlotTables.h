// The index's two lookups by key, flat: unit id to slot, and loose-key hash to slots. A memory
// holds up to millions of units, and node-based maps cost an allocation and a cache miss per
// unit when a memory opens.
#pragma once
#include <cstdint>
#include <vector>

namespace corvane {

// Unit ids to slots by open addressing (linear probing, kept at most half full).
class UnitSlotMap {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    void Reserve(std::size_t count);
    uint32_t Find(int64_t unit) const;  // kNone when absent
    // The slot the unit had before, or kNone.
    uint32_t Put(int64_t unit, uint32_t slot);
    void Erase(int64_t unit);
    std::size_t size() const { return size_; }

private:
    struct Entry {
        int64_t unit = 0;
        uint32_t slot = kNone;  // kNone: the entry is free
    };
    std::size_t HomeOf(int64_t unit) const;
    void Rehash(std::size_t capacity);

    std::vector<Entry> entries_ = std::vector<Entry>(16);
    std::size_t size_ = 0;
};

// Loose-key hashes to slots, any number of slots per hash; entries are only ever added (a
// removed unit's slot stays and its caller skips it).
class LooseHashTable {
public:
    void Reserve(std::size_t count);
    void Add(uint64_t hash, uint32_t slot);
    template <class Visit>
    void ForEach(uint64_t hash, Visit&& visit) const {
        const std::size_t mask = entries_.size() - 1;
        for (std::size_t at = HomeOf(hash);; at = (at + 1) & mask) {
            const Entry& entry = entries_[at];
            if (entry.slot == kFree) return;
            if (entry.hash == hash) visit(entry.slot);
        }
    }

private:
    static constexpr uint32_t kFree = UINT32_MAX;
    struct Entry {
        uint64_t hash = 0;
        uint32_t slot = kFree;
    };
    std::size_t HomeOf(uint64_t hash) const { return static_cast<std::size_t>(hash >> 7) & (entries_.size() - 1); }
    void Rehash(std::size_t capacity);

    std::vector<Entry> entries_ = std::vector<Entry>(16);
    std::size_t size_ = 0;
};

}  // namespace corvane
