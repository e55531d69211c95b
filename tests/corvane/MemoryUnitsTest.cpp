// The memory's maintenance: finding units by text, creator and date, editing, deleting and
// undoing, each seen by the next search of this process and of another that has the file open.
#include "corvane/MemoryUnits.h"

#include <gtest/gtest.h>

#include "CorvaneTestSupport.h"
#include "support/TestEnvironment.h"

namespace corvane {
namespace {

// Runs the maintenance calls on a small memory file and checks their effect through searches,
// filters and statistics. Every test starts from the same three units in a fresh directory and
// looks up ids by source text. Where a change must reach another process, a second Memory is
// opened on the same path before the change, so it has to notice what was written after it opened.
constexpr const char* kNow = "20261229T120000Z";

class MemoryUnitsTest : public testing::Test {
protected:
    // The three units differ in creator and date, and their sources share words in pairs, so a
    // filter on one field can pass one unit or two.
    void SetUp() override {
        path_ = dir_.path() + "/m.cvm";
        memory_ = Memory::Create(path_, "en", "de");
        UnitRecord anna = corvanetest::Unit("Open the file", "Datei öffnen", "20250301T080000Z");
        anna.createdBy = anna.changedBy = "anna";
        UnitRecord ben = corvanetest::Unit("Close the window", "Fenster schließen", "20260115T080000Z");
        ben.createdBy = ben.changedBy = "ben";
        UnitRecord carla = corvanetest::Unit("Open the window", "Fenster öffnen", "20261001T080000Z");
        carla.createdBy = carla.changedBy = "carla";
        corvanetest::AddAll(*memory_, {anna, ben, carla});
    }
    // Keeps the order in which FindUnits returns the units, and the expected lists are compared in
    // that order. The limit of 100 is far above the three units held.
    std::vector<std::string> SourcesFound(const UnitFilter& filter) const {
        std::vector<std::string> sources;
        for (const UnitRecord& unit : FindUnits(*memory_, filter, 100).units) sources.push_back(unit.source.text);
        return sources;
    }
    // The text has to single out one unit: "Open" would pass two, and the limit of 1 would return
    // just one of them. With no unit found, at(0) throws and the test fails there.
    UnitId IdOf(const std::string& source) const {
        UnitFilter filter;
        filter.sourceText = source;
        return FindUnits(*memory_, filter, 1).units.at(0).id;
    }
    // An empty result stands for no match under the default search settings.
    std::string BestTarget(const Memory& memory, const std::string& text) const {
        const auto matches = memory.Search(Segment::FromText(text), SearchSettings{});
        return matches.empty() ? "" : matches.front().unit.target.text;
    }

    // Declared before memory_, so it is destroyed after it: the memory is released while its
    // directory still exists.
    testsupport::TempDir dir_;
    std::string path_;
    std::unique_ptr<Memory> memory_;
};

TEST_F(MemoryUnitsTest, FiltersBySourceTargetCreatorAndDay) {
    struct Case {
        const char* name;
        UnitFilter filter;
        std::vector<std::string> expected;
    };
    // The filter's values are source, target, creator, first day and last day; an empty one does
    // not restrict. Both days are included whole: the unit of 20260115T080000Z passes with
    // 20260115 as the first day and as the last, although as plain text it sorts after "20260115".
    const std::vector<Case> cases{
        {"source, case ignored", {"OPEN", "", "", "", ""}, {"Open the file", "Open the window"}},
        {"target", {"", "fenster", "", "", ""}, {"Close the window", "Open the window"}},
        {"creator", {"", "", "Ben", "", ""}, {"Close the window"}},
        {"from a day", {"", "", "", "20260115", ""}, {"Close the window", "Open the window"}},
        {"up to a day", {"", "", "", "", "20260115"}, {"Open the file", "Close the window"}},
        {"all together", {"window", "öffnen", "carla", "20260101", "20261231"}, {"Open the window"}},
        {"nothing", {"absent", "", "", "", ""}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SourcesFound(c.filter), c.expected);
    }
}

TEST_F(MemoryUnitsTest, SaysWhenMoreUnitsPassThanTheLimit) {
    // An empty filter passes all three units, so a limit of 2 leaves one over and sets the flag.
    const FoundUnits found = FindUnits(*memory_, UnitFilter{}, 2);
    EXPECT_EQ(found.units.size(), 2u);
    EXPECT_TRUE(found.more);
}

TEST_F(MemoryUnitsTest, AnEditIsWhatTheNextSearchFindsHereAndInAnotherProcess) {
    auto other = Memory::Open(path_);
    EditUnit(*memory_, IdOf("Open the file"), "Open the file", "Die Datei öffnen", "dora", kNow);
    EXPECT_EQ(BestTarget(*memory_, "Open the file"), "Die Datei öffnen");
    EXPECT_EQ(BestTarget(*other, "Open the file"), "Die Datei öffnen");
    // The edit kept the source text, so the same lookup still finds the unit.
    const UnitRecord edited = *memory_->store().Unit(IdOf("Open the file"));
    EXPECT_EQ(edited.changedBy, "dora");
    EXPECT_EQ(edited.createdBy, "anna");
}

TEST_F(MemoryUnitsTest, ADeletedUnitIsOfferedNowhereAndUndoBringsItBack) {
    auto other = Memory::Open(path_);
    // The returned record is the unit as it was before deletion, and RestoreUnit needs it for the
    // undo.
    const UnitRecord before = DeleteUnit(*memory_, IdOf("Close the window"), "dora", kNow);
    for (const Memory* memory : {memory_.get(), other.get()}) {
        // "Open the window" shares two of three words with this text, yet must not be offered in
        // its place.
        EXPECT_EQ(BestTarget(*memory, "Close the window"), "");
        EXPECT_EQ(memory->Concordance("close", 10).size(), 0u);
    }
    EXPECT_EQ(SourcesFound({"close", "", "", "", ""}), std::vector<std::string>{});
    EXPECT_EQ(StatisticsOf(*memory_).units, 2u);
    EXPECT_EQ(StatisticsOf(*memory_).deleted, 1u);

    RestoreUnit(*memory_, before);
    EXPECT_EQ(BestTarget(*other, "Close the window"), "Fenster schließen");
    EXPECT_EQ(StatisticsOf(*memory_).units, 3u);
}

TEST_F(MemoryUnitsTest, AWriteProtectedMemoryRefusesAndKeepsTheUnit) {
    memory_->SetWriteProtected(true);
    // IdOf runs inside the checked call, so reading has to keep working under write protection.
    EXPECT_THROW(DeleteUnit(*memory_, IdOf("Open the file"), "dora", kNow), ReadOnlyError);
    EXPECT_EQ(BestTarget(*memory_, "Open the file"), "Datei öffnen");
    EXPECT_THROW(EditUnit(*memory_, 999, "a", "b", "dora", kNow), StoreError);
}

TEST_F(MemoryUnitsTest, StatisticsCountUnitsCreatorsAndDates) {
    const MemoryStatistics s = StatisticsOf(*memory_);
    EXPECT_EQ(s.units, 3u);
    // Three sources of three words each.
    EXPECT_EQ(s.sourceWords, 9u);
    EXPECT_EQ(s.firstCreated, "20250301T080000Z");
    EXPECT_EQ(s.lastChanged, "20261001T080000Z");
    ASSERT_EQ(s.creators.size(), 3u);
    const std::string text = StatisticsAsText(s);
    // Values start after a label column 17 characters wide. The closing line break in the searched
    // text makes sure nothing follows the value.
    EXPECT_NE(text.find("Units            3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("First created    2025-03-01 08:00\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace corvane
