// The units of an extracted XLIFF file: every segment that has words, with its codes, its kept translation as a
// finished target, and, when a memory is open, the memory's best match as the target of a
// segment without one (an exact match as translated, a fuzzy one as needing review, with its
// value) and its best matches as alternatives.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "addin/PresentationSegment.h"
#include "addin/XliffWriter.h"
#include "powerpoint/Presentation.h"

namespace addin {

// A memory's match for a segment's source, as the memory gives it.
struct MemoryMatch {
    int value = 0;  // percent; 100 only for an exact match
    std::string sourceText;
    std::string targetRtf;
};
// The matches for a segment, best first; empty when the memory has none or none is open.
using MatchLookup = std::function<std::vector<MemoryMatch>(const PresentationSegment&)>;
// A machine translation for a segment's source as RTF with its formatting in place; nothing
// when there is none (no engine for the pair, the server down).
using SuggestionLookup = std::function<std::optional<std::string>(const PresentationSegment&)>;

// With `suggest`, a segment that has neither a kept translation nor a match gets the machine
// translation as its target, to be reviewed (TargetOrigin::MachineTranslation).
std::vector<XliffUnit> ExtractUnits(const powerpoint::Presentation& presentation, const std::vector<PresentationSegment>& segments,
                                    const MatchLookup& lookup, const std::string& memoryName,
                                    const SuggestionLookup& suggest = {});

// The matches of the memory open in the running translation-memory application, at most
// `count` for a segment; a lookup that finds nothing when no memory is open. `memoryName` gets
// the memory's file name.
MatchLookup OpenMemoryLookup(std::size_t count, std::string& memoryName);

}  // namespace addin
