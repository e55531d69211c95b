// An import's own duplicates: the same content on both sides (text, inline markup, format) and
// nothing less, however many units the import has added before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvane/ImportedUnits.h"

using namespace corvane;

namespace {

// The id and the rtf keep their defaults, so a test that needs them sets them on the result;
// markup can be given for the source only, format for the target only.
UnitRecord Unit(std::string sourceText, std::string targetText, std::string sourceMarkup = {},
                std::string targetFormat = {}) {
    UnitRecord unit;
    unit.source.text = std::move(sourceText);
    unit.source.markup = std::move(sourceMarkup);
    unit.target.text = std::move(targetText);
    unit.target.format = std::move(targetFormat);
    return unit;
}

TEST(ImportedUnitsTest, OnlyTheSameContentOnBothSidesIsHeld) {
    struct Case {
        const char* name;
        UnitRecord candidate;
        bool held;
    };
    UnitRecord sameButRtf = Unit("Open the file", "Datei öffnen");
    sameButRtf.source.rtf = "{\\rtf1 Open the file}";  // the rtf tells no two units apart
    // "Open the fil" and "eDatei öffnen" join to the very characters of "Open the file" and "Datei
    // öffnen", so a comparison of the joined texts alone would take that pair for a duplicate.
    const std::vector<Case> cases = {
        {"the same texts", Unit("Open the file", "Datei öffnen"), true},
        {"the same but its rtf", sameButRtf, true},
        {"another target", Unit("Open the file", "Öffne die Datei"), false},
        {"the texts' boundary moved", Unit("Open the fil", "eDatei öffnen"), false},
        {"its source's markup", Unit("Open the file", "Datei öffnen", "<b>Open</b> the file"), false},
        {"its target's format", Unit("Open the file", "Datei öffnen", {}, "bold"), false},
        {"source and target swapped", Unit("Datei öffnen", "Open the file"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ImportedUnits added;
        added.Add(Unit("Open the file", "Datei öffnen"), 0);
        EXPECT_EQ(added.Holds(c.candidate), c.held);
    }
}

TEST(ImportedUnitsTest, EveryUnitIsFoundAfterTheTableGrows) {
    ImportedUnits added;
    constexpr int kUnits = 5000;
    for (int n = 0; n < kUnits; ++n) {
        UnitRecord unit = Unit("Item " + std::to_string(n), "Posten " + std::to_string(n));
        // Ids run from 1 while the recency passed to Add runs from 0, so the checks at the end can
        // tell them apart: position 1234 has id 1235 and recency 1234.
        unit.id = n + 1;
        // Asked before Add, which takes the unit by move, and at every size on the way to 5000.
        ASSERT_FALSE(added.Holds(unit));
        added.Add(std::move(unit), static_cast<uint64_t>(n));
    }
    ASSERT_EQ(added.size(), static_cast<std::size_t>(kUnits));
    for (int n = 0; n < kUnits; ++n) {
        EXPECT_TRUE(added.Holds(Unit("Item " + std::to_string(n), "Posten " + std::to_string(n)))) << n;
        // Both texts were added, but in different units: "Item 7" came with "Posten 7", so "Item
        // 7" with "Posten 8" is not held. Only for the last n is the target new.
        EXPECT_FALSE(added.Holds(Unit("Item " + std::to_string(n), "Posten " + std::to_string(n + 1)))) << n;
    }
    // Kept in the order they came, with their ids and texts.
    EXPECT_EQ(added.units()[1234].id, 1235);
    EXPECT_EQ(added.units()[1234].sourceText, "Item 1234");
    EXPECT_EQ(added.units()[1234].recency, 1234u);
}

}  // namespace
