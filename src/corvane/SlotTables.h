// The index's lookups by key, flat: unit id to slot, and key hashes to slots. A memory
// holds up to millions of units, and node-based maps cost an allocation and a cache miss per
// unit when a memory opens.
#pragma once
#include <cstdint>
#include <vector>

namespace corvane {

class ImageReader;
class ImageWriter;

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
    // The table as it is (IndexImage.h); LoadFrom refuses a table that names a slot at or above
    // `slots` or could not be probed.
    void SaveTo(ImageWriter& out) const;
    bool LoadFrom(ImageReader& in, std::size_t slots);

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

// Slots under 64-bit keys, any number of slots per key, each added in constant time: the table
// holds one entry per distinct key (its fingerprint and its one slot, or where its slots are
// listed), so no run of equal keys is ever walked to add one more (a price list puts thousands
// of sources under one near-exact key), and a key's slots are read from one array. Keys are told
// apart by a 32-bit fingerprint: keys that share one share their slots, and callers compare what
// they find in full (as they must for a hash anyway). Slots are only ever added.
class SlotChains {
public:
    static constexpr uint32_t kNoList = UINT32_MAX;
    // Where a slot went: its key's list and its place there (kNoList for a key's only slot).
    struct Placement {
        uint32_t list = kNoList;
        uint32_t position = 0;
    };
    // A key's slots, oldest first.
    struct View {
        const uint32_t* members = nullptr;
        std::size_t count = 0;
        uint32_t list = kNoList;
        uint32_t single = 0;  // the slot, when the key has one
    };

    void Reserve(std::size_t keys);
    Placement Add(uint64_t key, uint32_t slot);
    // Fetches the key's first entry ahead of an Add or a lookup.
    void Prefetch(uint64_t key) const {
        __builtin_prefetch(entries_.data() + (TokenHomeOf(FingerprintOf(key))));
    }
    View ViewOf(uint64_t key) const {
        View view;
        const uint64_t entry = entries_[EntryOf(FingerprintOf(key))];
        if (entry == 0) return view;
        const auto value = static_cast<uint32_t>(entry);
        if (!(value & kListed)) {
            view.single = value - 1;
            view.members = nullptr;
            view.count = 1;
            return view;
        }
        view.list = value & ~kListed;
        view.members = lists_[view.list].data();
        view.count = lists_[view.list].size();
        return view;
    }
    const std::vector<uint32_t>& List(uint32_t list) const { return lists_[list]; }
    std::size_t ListCount() const { return lists_.size(); }
    // As UnitSlotMap's.
    void SaveTo(ImageWriter& out) const;
    bool LoadFrom(ImageReader& in, std::size_t slots);
    // Newest first.
    template <class Visit>
    void ForEach(uint64_t key, Visit&& visit) const {
        const uint64_t entry = entries_[EntryOf(FingerprintOf(key))];
        if (entry == 0) return;
        const auto value = static_cast<uint32_t>(entry);
        if (!(value & kListed)) {
            visit(value - 1);
            return;
        }
        const std::vector<uint32_t>& listed = lists_[value & ~kListed];
        for (auto at = listed.rbegin(); at != listed.rend(); ++at) visit(*at);
    }

private:
    static constexpr uint32_t kListed = uint32_t{1} << 31;  // the value is an index into lists_
    static uint32_t FingerprintOf(uint64_t key) { return static_cast<uint32_t>((key * 0x9E3779B97F4A7C15ull) >> 32); }
    std::size_t EntryOf(uint32_t fingerprint) const;  // its entry, or the free one where it belongs
    std::size_t TokenHomeOf(uint32_t fingerprint) const;  // where probing for it starts
    void Rehash(std::size_t capacity);

    // fingerprint << 32 | value; value is the key's one slot + 1, or kListed | its list; 0 = free.
    // Kept at most half full.
    std::vector<uint64_t> entries_ = std::vector<uint64_t>(16, 0);
    std::size_t keys_ = 0;
    std::vector<std::vector<uint32_t>> lists_;  // the slots of each key that has several, oldest first
};

}  // namespace corvane
