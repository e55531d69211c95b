// Units for extraction, with the memory's matches.
#include "addin/XliffExtract.h"

#include <filesystem>

#include "addin/OpenMemory.h"
#include "addin/RunsRtf.h"
#include "automation/Activation.h"
#include "automation/Error.h"
#include "corvane/CorvaneTypeLib.h"

namespace addin {
namespace {

namespace tm = corvane::typelib;

// Builds the units of an extract from the deck's segments, in their order, and offers each one
// what the memory holds. The memory and the machine translation come in as functions, so the loop
// knows neither application, and an empty function simply means there is none. Translations arrive
// as RTF, become runs in the segment's base format and are then coded against the segment's own
// codes. A kept translation goes before a match, and a match before a machine translation.
XliffMatch MatchOf(const powerpoint::Presentation& presentation, const PresentationSegment& segment, const MemoryMatch& match,
                   const std::string& memoryName) {
    XliffMatch out;
    out.value = match.value;
    out.origin = memoryName;
    out.source = corvane::CodedText(match.sourceText);
    const auto runs = RunsOfRtf(match.targetRtf, presentation, segment.codes.base.format);
    out.target = CodeAgainst(runs, segment.codes);
    return out;
}

}  // namespace

std::vector<XliffUnit> ExtractUnits(const powerpoint::Presentation& presentation, const std::vector<PresentationSegment>& segments,
                                    const MatchLookup& lookup, const std::string& memoryName,
                                    const SuggestionLookup& suggest) {
    std::vector<XliffUnit> units;
    units.reserve(segments.size());
    int number = 0;
    for (const PresentationSegment& segment : segments) {
        // Counted before the skip, so a number is the segment's place in the list: when the second
        // of three is skipped, the units get 1 and 3.
        ++number;
        // A segment of nothing but fields and breaks has nothing to translate.
        if (!segment.codes.source.Empty() && !segment.codes.source.HasWords()) continue;
        XliffUnit unit = UnitOf(segment, number);
        const std::vector<MemoryMatch> matches = lookup ? lookup(segment) : std::vector<MemoryMatch>();
        for (const MemoryMatch& match : matches) unit.matches.push_back(MatchOf(presentation, segment, match, memoryName));
        if (!unit.target && !unit.matches.empty()) {
            // Relies on the lookup giving the best match first; nothing is sorted here. A value of
            // 100 makes the target exact, 99 already makes it fuzzy.
            const XliffMatch& best = unit.matches.front();
            unit.target = best.target;
            unit.targetOrigin = best.value >= 100 ? TargetOrigin::ExactMatch : TargetOrigin::FuzzyMatch;
        } else if (!unit.target && suggest) {
            // Asked only for segments still without a target, which spares a request for each one
            // the memory covers.
            if (const std::optional<std::string> rtf = suggest(segment)) {
                unit.target = CodeAgainst(RunsOfRtf(*rtf, presentation, segment.codes.base.format), segment.codes);
                unit.targetOrigin = TargetOrigin::MachineTranslation;
            }
        }
        units.push_back(std::move(unit));
    }
    return units;
}

MatchLookup OpenMemoryLookup(std::size_t count, std::string& memoryName) {
    tm::CorvaneMemory memory = OpenMemory();  // none: extracted without targets on offer
    // The empty function is what ExtractUnits tests for before it calls; `memoryName` then keeps
    // what the caller put in it.
    if (!memory) return {};
    memoryName = std::filesystem::path(memory.FileName()).filename().string();
    // The memory is captured by value, so the lookup can outlive this call.
    return [memory, count](const PresentationSegment& segment) mutable {
        std::vector<MemoryMatch> matches;
        memory.SearchSegment(segment.sourceRtf);
        const int32_t found = memory.MatchCount();
        if (found <= 0) return matches;
        tm::CorvaneResult result = memory.SearchResult();
        for (int32_t i = 0; i < found && matches.size() < count; ++i) {
            // The search result already stands on its first match, so it moves only from the
            // second on. With 5 found and a count of 3 it moves twice and stops.
            if (i > 0 && !result.MoveNext()) break;
            MemoryMatch match;
            match.value = result.Score();
            match.sourceText = automation::GetProperty(*result.object(), "SourceText").ToString();
            match.targetRtf = result.TranslationRTF();
            matches.push_back(std::move(match));
        }
        return matches;
    };
}

}  // namespace addin
