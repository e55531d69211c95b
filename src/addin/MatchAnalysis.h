// The analysis of a presentation against a translation memory: its segments, words and
// characters banded by the best match the memory holds for each, and the repetitions within
// the presentation, as translation tools report them for quoting.
#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "addin/PresentationSegment.h"
#include "addin/TextCounts.h"

namespace addin {

// In report order. A repetition is a segment whose source text (blanks collapsed) came earlier
// in the presentation; only its first occurrence is looked up and banded by its match.
enum class MatchBand { Repetition, Exact, Fuzzy95, Fuzzy85, Fuzzy75, Fuzzy50, NoMatch };
inline constexpr int kMatchBandCount = 7;

// The band of a best-match score in percent; a negative score (no match at all) and scores
// below 50 are no match.
MatchBand BandOfScore(int32_t score);
const char* BandName(MatchBand band);

struct MatchAnalysis {
    std::array<TextTally, kMatchBandCount> bands;
    TextTally total;
};

// `bestScore` answers the best match's score for a segment, or -1 when the memory has none.
MatchAnalysis AnalysePresentation(const std::vector<PresentationSegment>& segments,
                                  const std::function<int32_t(const PresentationSegment&)>& bestScore);

// The report lines: presentation, memory, a row per band with its share of the words, total.
std::string AnalysisReport(const std::string& presentationName, const std::string& memoryName,
                           const MatchAnalysis& analysis);

}  // namespace addin
