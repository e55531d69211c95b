// Filtering a memory's units and counting them.
#include "corvane/MemoryUnits.h"

#include <algorithm>
#include <map>
#include <optional>

#include "automation/Utf8.h"
#include "corvane/Dates.h"
#include "corvane/Text.h"
#include "corvane/Tokenizer.h"

namespace corvane {
namespace {

// Walks a memory's store unit by unit to filter and tally, and changes single units by reading a
// record, altering it and handing it to Memory::Update. FindUnits and StatisticsOf call
// FollowStore before the walk, then pass over or count apart what IsDeleted picks out. Deletion is
// itself an update that blanks the target, so it takes the same path as an edit. EditUnit and
// DeleteUnit return the record as it stood, and RestoreUnit writes that back.
std::u32string Folded(const std::string& text) { return FoldText(automation::ToUtf32(text)); }

bool Holds(const std::string& text, const std::u32string& foldedNeedle) {
    return foldedNeedle.empty() || Folded(text).find(foldedNeedle) != std::u32string::npos;
}

// "20240315T101500Z" gives "20240315"; an empty date gives an empty day, which UnitPasses tests
// for.
std::string DayOf(const std::string& tmxDate) { return tmxDate.substr(0, 8); }

// Stands for several units' dates in order: TMX dates sort as text.
void KeepEarliest(std::string& kept, const std::string& date) {
    // The test for an empty `kept` lets the first date in: an empty string sorts before every
    // date, so `date < kept` alone would never hold. KeepLatest needs no such test for the same
    // reason.
    if (!date.empty() && (kept.empty() || date < kept)) kept = date;
}
void KeepLatest(std::string& kept, const std::string& date) {
    if (!date.empty() && date > kept) kept = date;
}

}  // namespace

bool UnitPasses(const UnitRecord& unit, const UnitFilter& filter) {
    if (!Holds(unit.source.text, Folded(filter.sourceText))) return false;
    if (!Holds(unit.target.text, Folded(filter.targetText))) return false;
    if (!filter.creator.empty()) {
        const std::u32string who = Folded(filter.creator);
        // Names must match whole, unlike the texts, and one match of the two is enough.
        if (Folded(unit.createdBy) != who && Folded(unit.changedBy) != who) return false;
    }
    const std::string day = DayOf(unit.createdAt);
    if (!filter.fromDay.empty() && (day.empty() || day < filter.fromDay)) return false;
    // Without the test for an empty day, a unit with no creation date would sort before `toDay`
    // and pass. As it is, such a unit fails as soon as either end is set.
    if (!filter.toDay.empty() && (day.empty() || day > filter.toDay)) return false;
    return true;
}

FoundUnits FindUnits(const Memory& memory, const UnitFilter& filter, std::size_t limit) {
    memory.FollowStore();
    FoundUnits found;
    memory.store().ForEachUnit([&](const UnitRecord& unit) {
        if (IsDeleted(unit) || !UnitPasses(unit, filter)) return;
        // The walk goes on after the limit is reached, only to learn whether more passed: with a
        // limit of 2 and three passing units, two are kept and `more` is true.
        if (found.units.size() < limit) found.units.push_back(unit);
        else found.more = true;
    });
    return found;
}

MemoryStatistics StatisticsOf(const Memory& memory) {
    memory.FollowStore();
    MemoryStatistics s;
    const MemoryInfo info = memory.Info();
    s.location = memory.FileName();
    s.sourceLanguage = info.sourceLanguage;
    s.targetLanguage = info.targetLanguage;
    s.readOnly = info.readOnly;
    s.terms = memory.TermCount();
    std::map<std::string, std::size_t> byCreator;
    memory.store().ForEachUnit([&](const UnitRecord& unit) {
        if (IsDeleted(unit)) {
            ++s.deleted;
            return;
        }
        ++s.units;
        s.sourceWords += TokenCount(unit.source.text);
        KeepEarliest(s.firstCreated, unit.createdAt);
        // A unit that was never changed counts with its creation date.
        KeepLatest(s.lastChanged, unit.changedAt.empty() ? unit.createdAt : unit.changedAt);
        ++byCreator[unit.createdBy];
    });
    s.creators.assign(byCreator.begin(), byCreator.end());
    // The map hands the creators over in name order and the stable sort keeps that order among
    // equals: Ann 3, Bob 5, Cid 3 becomes Bob, Ann, Cid.
    std::stable_sort(s.creators.begin(), s.creators.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return s;
}

std::string StatisticsAsText(const MemoryStatistics& s) {
    std::vector<std::pair<std::string, std::string>> rows{
        {"Memory", s.location},
        {"Languages", s.sourceLanguage + " > " + s.targetLanguage},
        {"Write-protected", s.readOnly ? "yes" : "no"},
        {"Units", std::to_string(s.units)},
        {"Deleted units", std::to_string(s.deleted)},
        {"Source tokens", std::to_string(s.sourceWords)},
        {"Terms", std::to_string(s.terms)},
        {"First created", ShownTmxDate(s.firstCreated)},
        {"Last changed", ShownTmxDate(s.lastChanged)},
    };
    for (const auto& [creator, count] : s.creators)
        rows.push_back({"  by " + (creator.empty() ? std::string("(unknown)") : creator), std::to_string(count)});
    std::size_t width = 0;
    // Width is counted in code points, not bytes, so that creator names outside ASCII still line
    // up. As the widest label sets it, the padding below is at least two spaces: with
    // "Write-protected" (15) the widest, "Units" is followed by 12.
    for (const auto& row : rows) width = std::max(width, automation::CodePointCount(row.first));
    std::string text;
    for (const auto& [label, value] : rows)
        text += label + std::string(width + 2 - automation::CodePointCount(label), ' ') + value + "\n";
    return text;
}

bool IsDeleted(const UnitRecord& unit) { return SkipReasonOf(unit) == UnitSkipReason::BlankTarget; }

UnitRecord EditUnit(Memory& memory, UnitId id, const std::string& sourceText, const std::string& targetText,
                    const std::string& user, const std::string& now) {
    std::optional<UnitRecord> kept = memory.store().Unit(id);
    if (!kept) throw StoreError("memory " + memory.FileName() + ": no unit " + std::to_string(id));
    // Copied before anything is altered, so that undo also brings back the old changedAt and
    // changedBy.
    UnitRecord before = *kept;
    // An edited side is plain text: its inline tags and formatting went with the old text.
    if (kept->source.text != sourceText) kept->source = SegmentRecord{sourceText, {}, {}, {}};
    // A side whose text is the same keeps its whole record, so correcting the target alone leaves
    // the source's tags in place.
    if (kept->target.text != targetText) kept->target = SegmentRecord{targetText, {}, {}, {}};
    kept->changedAt = now;
    kept->changedBy = user;
    memory.Update(*kept);
    return before;
}

UnitRecord DeleteUnit(Memory& memory, UnitId id, const std::string& user, const std::string& now) {
    std::optional<UnitRecord> kept = memory.store().Unit(id);
    if (!kept) throw StoreError("memory " + memory.FileName() + ": no unit " + std::to_string(id));
    UnitRecord before = *kept;
    // Only the target is emptied; the source and the creation fields stay in the record.
    kept->target = SegmentRecord{};
    kept->changedAt = now;
    kept->changedBy = user;
    memory.Update(*kept);
    return before;
}

void RestoreUnit(Memory& memory, const UnitRecord& before) { memory.Update(before); }

}  // namespace corvane
