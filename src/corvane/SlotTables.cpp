// The flat id and hash tables of the index.
#include "corvane/SlotTables.h"

#include "corvane/IndexImage.h"
#include "corvane/LargePages.h"
#include "corvane/OpenAddressing.h"

#include <algorithm>

namespace corvane {
std::size_t UnitSlotMap::HomeOf(int64_t unit) const {
    // Unit ids are mostly consecutive row ids: keep neighbours together (a memory opens in id
    // order, so its entries are written one after another) while folding high bits in.
    const auto id = static_cast<uint64_t>(unit);
    return static_cast<std::size_t>(id ^ (id >> 20) ^ (id >> 40)) & (entries_.size() - 1);
}

void UnitSlotMap::Rehash(std::size_t capacity) {
    std::vector<Entry> old = std::move(entries_);
    entries_ = {};
    ReserveOnLargePages(entries_, capacity);
    entries_.assign(capacity, Entry{});
    const std::size_t mask = capacity - 1;
    for (const Entry& entry : old) {
        if (entry.slot == kNone) continue;
        std::size_t at = HomeOf(entry.unit);
        while (entries_[at].slot != kNone) at = (at + 1) & mask;
        entries_[at] = entry;
    }
}

void UnitSlotMap::Reserve(std::size_t count) {
    if (HalfFullCapacity(count) > entries_.size()) Rehash(HalfFullCapacity(count));
}

uint32_t UnitSlotMap::Find(int64_t unit) const {
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t at = HomeOf(unit);; at = (at + 1) & mask) {
        const Entry& entry = entries_[at];
        if (entry.slot == kNone) return kNone;
        if (entry.unit == unit) return entry.slot;
    }
}

uint32_t UnitSlotMap::Put(int64_t unit, uint32_t slot) {
    if ((size_ + 1) * 2 > entries_.size()) Rehash(entries_.size() * 2);
    const std::size_t mask = entries_.size() - 1;
    std::size_t at = HomeOf(unit);
    while (entries_[at].slot != kNone && entries_[at].unit != unit) at = (at + 1) & mask;
    const uint32_t replaced = entries_[at].slot;
    if (replaced == kNone) ++size_;
    entries_[at] = {unit, slot};
    return replaced;
}

void UnitSlotMap::Erase(int64_t unit) {
    const std::size_t mask = entries_.size() - 1;
    std::size_t at = HomeOf(unit);
    while (entries_[at].slot != kNone && entries_[at].unit != unit) at = (at + 1) & mask;
    if (entries_[at].slot == kNone) return;
    // Backward-shift deletion: pull later entries of the run into the gap when the gap lies on
    // their way from home, so that every lookup still meets its key before a free entry.
    std::size_t gap = at;
    for (std::size_t next = (gap + 1) & mask; entries_[next].slot != kNone; next = (next + 1) & mask) {
        const std::size_t home = HomeOf(entries_[next].unit);
        const bool gapOnTheWay = ((next - home) & mask) >= ((next - gap) & mask);
        if (gapOnTheWay) {
            entries_[gap] = entries_[next];
            gap = next;
        }
    }
    entries_[gap] = Entry{};
    --size_;
}

std::size_t SlotChains::TokenHomeOf(uint32_t fingerprint) const { return TokenHome(fingerprint, entries_.size()); }

std::size_t SlotChains::EntryOf(uint32_t fingerprint) const {
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t at = TokenHomeOf(fingerprint);; at = (at + 1) & mask) {
        const uint64_t entry = entries_[at];
        if (entry == 0 || static_cast<uint32_t>(entry >> 32) == fingerprint) return at;
    }
}

void SlotChains::Rehash(std::size_t capacity) {
    std::vector<uint64_t> old = std::move(entries_);
    entries_ = {};
    ReserveOnLargePages(entries_, capacity);
    entries_.assign(capacity, 0);
    for (uint64_t entry : old)
        if (entry != 0) entries_[EntryOf(static_cast<uint32_t>(entry >> 32))] = entry;
}

void SlotChains::Reserve(std::size_t keys) {
    if (HalfFullCapacity(keys) > entries_.size()) Rehash(HalfFullCapacity(keys));
}

SlotChains::Placement SlotChains::Add(uint64_t key, uint32_t slot) {
    const uint32_t fingerprint = FingerprintOf(key);
    std::size_t at = EntryOf(fingerprint);
    const uint64_t tag = uint64_t{fingerprint} << 32;
    if (entries_[at] == 0) {
        if ((keys_ + 1) * 2 > entries_.size()) {
            Rehash(entries_.size() * 2);
            at = EntryOf(fingerprint);
        }
        ++keys_;
        entries_[at] = tag | (uint64_t{slot} + 1);
        return {};
    }
    const auto value = static_cast<uint32_t>(entries_[at]);
    if (value & kListed) {
        std::vector<uint32_t>& list = lists_[value & ~kListed];
        list.push_back(slot);
        return {value & ~kListed, static_cast<uint32_t>(list.size() - 1)};
    }
    lists_.push_back({value - 1, slot});
    const auto list = static_cast<uint32_t>(lists_.size() - 1);
    entries_[at] = tag | kListed | list;
    return {list, 1};
}

namespace {
// A table probed by masking must have a power-of-two size and a free entry to stop at.
bool ProbeableSize(std::size_t size, std::size_t used) { return size >= 16 && (size & (size - 1)) == 0 && used * 2 <= size; }
}  // namespace

// Only the units and their slots: the table is made again by adding them, in the order they
// lie in it, which keeps a memory's consecutive ids as close together as when they were added.
void UnitSlotMap::SaveTo(ImageWriter& out) const {
    std::vector<int64_t> units;
    std::vector<uint32_t> slots;
    units.reserve(size_);
    slots.reserve(size_);
    for (const Entry& entry : entries_) {
        if (entry.slot == kNone) continue;
        units.push_back(entry.unit);
        slots.push_back(entry.slot);
    }
    out.Array(units);
    out.Array(slots);
}

bool UnitSlotMap::LoadFrom(ImageReader& in, std::size_t slotCount) {
    std::vector<int64_t> units;
    std::vector<uint32_t> slots;
    if (!in.Array(units) || !in.Array(slots) || units.size() != slots.size()) return false;
    uint32_t highest = 0;
    for (const uint32_t slot : slots) highest = std::max(highest, slot);
    if (!slots.empty() && highest >= slotCount) return false;
    *this = UnitSlotMap();
    Reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) Put(units[i], slots[i]);
    // A unit named twice cannot have come from a map.
    return size_ == units.size();
}

void SlotChains::SaveTo(ImageWriter& out) const {
    out.Array(entries_);
    out.Value<uint64_t>(lists_.size());
    for (const std::vector<uint32_t>& list : lists_) out.Array(list);
}

bool SlotChains::LoadFrom(ImageReader& in, std::size_t slotCount) {
    std::vector<uint64_t> entries;
    uint64_t listCount = 0;
    if (!in.Array(entries) || !in.Value(listCount)) return false;
    std::vector<std::vector<uint32_t>> lists;
    for (uint64_t i = 0; i < listCount; ++i) {
        std::vector<uint32_t> list;
        if (!in.Array(list) || list.size() < 2) return false;
        for (uint32_t slot : list)
            if (slot >= slotCount) return false;
        lists.push_back(std::move(list));
    }
    std::size_t keys = 0;
    for (uint64_t entry : entries) {
        if (entry == 0) continue;
        ++keys;
        const auto value = static_cast<uint32_t>(entry);
        if (value & kListed ? (value & ~kListed) >= lists.size() : value == 0 || value - 1 >= slotCount) return false;
    }
    if (!ProbeableSize(entries.size(), keys)) return false;
    entries_ = std::move(entries);
    lists_ = std::move(lists);
    keys_ = keys;
    return true;
}

}  // namespace corvane
