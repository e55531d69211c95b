// The flat id and hash tables of the index.
#include "corvane/SlotTables.h"

#include "corvane/OpenAddressing.h"

namespace corvane {
std::size_t UnitSlotMap::HomeOf(int64_t unit) const {
    // Unit ids are mostly consecutive row ids: keep neighbours together (a memory opens in id
    // order, so its entries are written one after another) while folding high bits in.
    const auto id = static_cast<uint64_t>(unit);
    return static_cast<std::size_t>(id ^ (id >> 20) ^ (id >> 40)) & (entries_.size() - 1);
}

void UnitSlotMap::Rehash(std::size_t capacity) {
    std::vector<Entry> old = std::move(entries_);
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

void LooseHashTable::Rehash(std::size_t capacity) {
    std::vector<Entry> old = std::move(entries_);
    entries_.assign(capacity, Entry{});
    const std::size_t mask = capacity - 1;
    for (const Entry& entry : old) {
        if (entry.slot == kFree) continue;
        std::size_t at = HomeOf(entry.hash);
        while (entries_[at].slot != kFree) at = (at + 1) & mask;
        entries_[at] = entry;
    }
}

void LooseHashTable::Reserve(std::size_t count) {
    if (HalfFullCapacity(count) > entries_.size()) Rehash(HalfFullCapacity(count));
}

void LooseHashTable::Add(uint64_t hash, uint32_t slot) {
    if ((size_ + 1) * 2 > entries_.size()) Rehash(entries_.size() * 2);
    const std::size_t mask = entries_.size() - 1;
    std::size_t at = HomeOf(hash);
    while (entries_[at].slot != kFree) at = (at + 1) & mask;
    entries_[at] = {hash, slot};
    ++size_;
}

}  // namespace corvane
