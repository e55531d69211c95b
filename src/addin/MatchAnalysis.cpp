// Banding a presentation's segments by their best memory match.
#include "addin/MatchAnalysis.h"

#include <set>

#include "addin/PresentationStatsReport.h"

namespace addin {
namespace {

// Sorts segments into match bands and prints the tallies as a fixed-width table.
// AnalysePresentation makes one pass in the given order, choosing a band for each segment and
// adding its counts to that band and to the total; AnalysisReport then reads both. The band's
// enumeration value indexes this name table and the tallies alike, so their order must stay the
// same.
constexpr const char* kBandNames[kMatchBandCount] = {"Repetitions", "100%",      "95% - 99%", "85% - 94%",
                                                     "75% - 84%",   "50% - 74%", "No match"};

// The text two segments are compared by: blanks collapsed to one space, none at the ends.
std::string RepetitionKey(const std::string& text) {
    std::string key;
    bool blank = false;
    for (char c : text) {
        const bool isBlank = c == ' ' || c == '\t' || c == '\v' || c == '\r' || c == '\n';
        if (isBlank) {
            // A blank is only remembered here and written when a later character follows. Leading
            // blanks are dropped because the key is still empty, trailing ones because nothing
            // follows: " a \t b " becomes "a b".
            blank = !key.empty();
            continue;
        }
        if (blank) key += ' ';
        blank = false;
        key += c;
    }
    return key;
}

std::string Percent(int64_t part, int64_t whole) {
    if (whole == 0) return "0%";
    // Adding half of the whole rounds to the nearest percent, halves upwards: 1 of 8 gives (100 +
    // 4) / 8 = 13. Rows are rounded separately, so three equal bands show 33% each and add up to
    // 99%.
    return std::to_string((part * 100 + whole / 2) / whole) + "%";
}

}  // namespace

// The tests run from the highest limit down, so each needs only its lower bound: 94 fails the test
// for 95 and falls into Fuzzy85.
MatchBand BandOfScore(int32_t score) {
    if (score >= 100) return MatchBand::Exact;
    if (score >= 95) return MatchBand::Fuzzy95;
    if (score >= 85) return MatchBand::Fuzzy85;
    if (score >= 75) return MatchBand::Fuzzy75;
    if (score >= 50) return MatchBand::Fuzzy50;
    return MatchBand::NoMatch;
}

const char* BandName(MatchBand band) { return kBandNames[static_cast<int>(band)]; }

MatchAnalysis AnalysePresentation(const std::vector<PresentationSegment>& segments,
                                  const std::function<int32_t(const PresentationSegment&)>& bestScore) {
    MatchAnalysis analysis;
    std::set<std::string> seen;
    for (const PresentationSegment& segment : segments) {
        // The insertion fails when the key is already in the set, which marks the segment as a
        // repetition. bestScore is then not called for it, so the memory is asked once per
        // distinct text.
        const bool repeated = !seen.insert(RepetitionKey(segment.sourceText)).second;
        const MatchBand band = repeated ? MatchBand::Repetition : BandOfScore(bestScore(segment));
        // The counts come from the text as it stands, not from the collapsed key.
        TextTally counted;
        counted.Add(segment.sourceText);
        analysis.bands[static_cast<int>(band)].Add(counted);
        analysis.total.Add(counted);
    }
    return analysis;
}

std::string AnalysisReport(const std::string& presentationName, const std::string& memoryName,
                           const MatchAnalysis& analysis) {
    constexpr std::size_t kWidth = 12;
    std::string report = "Analysis: " + presentationName + "\n";
    report += "Memory: " + (memoryName.empty() ? std::string("(none)") : memoryName) + "\n";
    auto row = [&](const std::string& name, const TextTally& tally) {
        // Names are padded to 16 characters, the width of the heading's "Match" plus 11 spaces; a
        // longer name still gets one space before the figures.
        std::string line = name + std::string(name.size() < 16 ? 16 - name.size() : 1, ' ');
        line += Column(std::to_string(tally.segments), kWidth) + Column(std::to_string(tally.words), kWidth) +
                Column(std::to_string(tally.characters), kWidth) + Column(Percent(tally.words, analysis.total.words), kWidth);
        return line + "\n";
    };
    report += "Match" + std::string(11, ' ') + Column("Segments", kWidth) + Column("Words", kWidth) +
              Column("Characters", kWidth) + Column("Words %", kWidth) + "\n";
    for (int band = 0; band < kMatchBandCount; ++band) report += row(kBandNames[band], analysis.bands[band]);
    report += row("Total", analysis.total);
    return report + "\n";
}

}  // namespace addin
