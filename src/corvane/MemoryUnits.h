// Looking through a memory's units the way its maintenance does: by text in the source or the
// target, by creator and by date, and the memory's statistics. Reads the store the editing run
// writes, so what another process stored is found too.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "corvane/Memory.h"

namespace corvane {

// Empty fields do not filter. Texts are found anywhere in the side, case ignored; dates are
// compared on their day (YYYYMMDD, both ends included) against the unit's creation date.
struct UnitFilter {
    std::string sourceText;
    std::string targetText;
    std::string creator;  // the creator or the last one who changed the unit, case ignored
    std::string fromDay;
    std::string toDay;
};

bool UnitPasses(const UnitRecord& unit, const UnitFilter& filter);

// The units that pass, in id order; at most `limit` of them, and whether more passed.
struct FoundUnits {
    std::vector<UnitRecord> units;
    bool more = false;
};
FoundUnits FindUnits(const Memory& memory, const UnitFilter& filter, std::size_t limit);

struct MemoryStatistics {
    std::string location;
    std::string sourceLanguage, targetLanguage;
    bool readOnly = false;
    std::size_t units = 0;
    std::size_t deleted = 0;
    std::size_t terms = 0;
    std::size_t sourceWords = 0;
    std::string firstCreated, lastChanged;                    // TMX dates, empty when no unit has one
    std::vector<std::pair<std::string, std::size_t>> creators;  // by units created, most first
};
MemoryStatistics StatisticsOf(const Memory& memory);
// The statistics as aligned lines, for a fixed-pitch display and the command line.
std::string StatisticsAsText(const MemoryStatistics& statistics);

// ---- Changing units (through the memory, so every process that has it open follows) ----
// A deleted unit keeps its place in the store without a translation: no search offers it,
// no concordance shows it, FindUnits passes it over, and every process that has the memory
// open follows the change at its next look, as it follows any other write. Storing a new
// translation of its source gives it one again.
bool IsDeleted(const UnitRecord& unit);
// Each returns the unit as it was, for RestoreUnit to put back (undo). StoreError for a unit
// that is not there, ReadOnlyError on a memory that may not be written; nothing changes then.
UnitRecord EditUnit(Memory& memory, UnitId id, const std::string& sourceText, const std::string& targetText,
                    const std::string& user, const std::string& now);
UnitRecord DeleteUnit(Memory& memory, UnitId id, const std::string& user, const std::string& now);
void RestoreUnit(Memory& memory, const UnitRecord& before);

}  // namespace corvane
