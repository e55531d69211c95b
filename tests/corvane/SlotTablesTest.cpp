// The index's flat tables against the standard maps, through growth and deletions that must
// shift entries back into place.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <unordered_map>

#include "corvane/SlotTables.h"

using namespace corvane;

namespace {

TEST(SlotTablesTest, UnitSlotMapAgreesWithAStandardMap) {
    // The fixed seed gives the same sequence of operations on each run, so a failure can be
    // repeated.
    std::mt19937 random(29);
    UnitSlotMap map;
    std::unordered_map<int64_t, uint32_t> expected;
    // Consecutive ids (as a memory has them) mixed with scattered and colliding ones.
    auto pick = [&]() -> int64_t {
        // Ids come from 0 to 2999, from 40 multiples of 1048576 whose low 20 bits are all zero, or
        // from the generator's whole 32-bit range.
        switch (random() % 3) {
            case 0: return random() % 3000;
            case 1: return static_cast<int64_t>(random() % 40) << 20;
            default: return static_cast<int64_t>(random());
        }
    };
    for (int step = 0; step < 60000; ++step) {
        const int64_t unit = pick();
        if (random() % 3 == 0) {
            // The id may not be in the map, so erasing an absent id has to leave the map
            // unchanged.
            map.Erase(unit);
            expected.erase(unit);
        } else {
            const auto slot = static_cast<uint32_t>(step);
            const auto before = expected.find(unit);
            // Put returns the slot it replaces, or kNone for a new id. The old value must be
            // compared before expected is overwritten on the next line.
            EXPECT_EQ(map.Put(unit, slot), before == expected.end() ? UnitSlotMap::kNone : before->second);
            expected[unit] = slot;
        }
        if (step % 997 == 0) {
            // Equal sizes and every expected id found rule out lost and surplus entries; the
            // probes then check that absent ids give kNone.
            ASSERT_EQ(map.size(), expected.size());
            for (const auto& [id, slot] : expected) ASSERT_EQ(map.Find(id), slot) << id;
            for (int probe = 0; probe < 50; ++probe) {
                const int64_t other = pick();
                if (!expected.count(other)) {
                    ASSERT_EQ(map.Find(other), UnitSlotMap::kNone) << other;
                }
            }
        }
    }
}

TEST(SlotTablesTest, SlotChainsFindEverySlotOfAKeyNewestFirst) {
    std::mt19937 random(31);
    SlotChains chains;
    std::map<uint64_t, std::vector<uint32_t>> expected;
    for (uint32_t slot = 0; slot < 20000; ++slot) {
        // Few distinct keys, some sharing their low or high bits, one holding a quarter of all slots.
        const uint64_t key = random() % 4 == 0 ? 77
                                               : (static_cast<uint64_t>(random() % 500) << (random() % 2 ? 7 : 40)) | (random() % 4);
        chains.Add(key, slot);
        expected[key].insert(expected[key].begin(), slot);
    }
    for (const auto& [key, slots] : expected) {
        std::vector<uint32_t> found;
        chains.ForEach(key, [&](uint32_t slot) { found.push_back(slot); });
        EXPECT_EQ(found, slots) << key;
    }
    std::size_t none = 0;
    chains.ForEach(uint64_t{1} << 63, [&](uint32_t) { ++none; });
    EXPECT_EQ(none, 0u);
}

}  // namespace
