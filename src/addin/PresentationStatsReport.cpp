// Counting a presentation's segments by section and writing the statistics report.
#include "addin/PresentationStatsReport.h"

#include "automation/Utf8.h"

namespace addin {
namespace {

// Tallies segments by section and lays the result out as a text table. CountPresentation counts a
// segment's source text once and adds that tally to its section and to the total, each time under
// all and under either translated or untranslated. StatisticsReport pads headings and rows through
// the same two helpers, which keeps the columns in line. These names stand in the order of the
// section numbers, because one index serves both this table and the statistics.
constexpr const char* kSectionNames[kReportSections] = {"Slides",       "Notes",        "Slide Master",
                                                        "Title Master", "Notes Master", "HandOut Master"};
constexpr std::size_t kNameWidth = 16;
constexpr std::size_t kNumberWidth = 12;

std::string Name(const std::string& name) {
    // Counted in code points, not bytes, so a name with accented letters is padded by its
    // characters. "Total" gets 11 spaces; a name of 16 or more still gets one.
    const std::size_t length = automation::CodePointCount(name);
    return name + std::string(length < kNameWidth ? kNameWidth - length : 1, ' ');
}

std::string Row(const std::string& name, const SectionStatistics& s) {
    std::string row = Name(name);
    // The order must match the headings in StatisticsReport, which are written separately.
    for (int64_t value : {s.all.segments, s.all.words, s.all.characters, s.translated.segments, s.translated.words,
                          s.translated.characters, s.untranslated.segments, s.untranslated.words,
                          s.untranslated.characters}) {
        row += Column(std::to_string(value), kNumberWidth);
    }
    return row + "\n";
}

// `counted` is the segment's own tally, counted once and added to every row it belongs to.
void Add(SectionStatistics& into, const PresentationSegment& segment, const TextTally& counted) {
    into.all.Add(counted);
    (segment.Confirmed() ? into.translated : into.untranslated).Add(counted);
}

}  // namespace

std::string Column(const std::string& value, std::size_t width) {
    const std::size_t length = automation::CodePointCount(value);
    // "42" in 12 columns gets ten spaces before it. A value that fills the width gets one, so
    // neighbours never run together.
    return std::string(length < width ? width - length : 1, ' ') + value;
}

const char* SectionName(int section) {
    return section >= 0 && section < kReportSections ? kSectionNames[section] : "Other";
}

PresentationStatistics CountPresentation(const std::vector<PresentationSegment>& segments) {
    PresentationStatistics statistics;
    for (const PresentationSegment& segment : segments) {
        TextTally counted;
        counted.Add(segment.sourceText);
        // A section outside the table gets no row but still counts in the total, which can then
        // exceed the sum of the rows.
        if (segment.section >= 0 && segment.section < kReportSections) Add(statistics.sections[segment.section], segment, counted);
        Add(statistics.total, segment, counted);
    }
    return statistics;
}

std::string StatisticsReport(const std::string& presentationName, const PresentationStatistics& statistics) {
    std::string report = "Presentation statistics: " + presentationName + "\n";
    report += Name("Section");
    for (const char* heading : {"Segments", "Words", "Characters", "Tr.segs", "Tr.words", "Tr.chars", "Untr.segs",
                                "Untr.words", "Untr.chars"}) {
        report += Column(heading, kNumberWidth);
    }
    report += "\n";
    for (int section = 0; section < kReportSections; ++section) {
        // The total below has no such condition: it is written even when it is all zeros.
        if (statistics.sections[section].all.segments > 0) report += Row(kSectionNames[section], statistics.sections[section]);
    }
    report += Row("Total", statistics.total);
    return report + "\n";
}

}  // namespace addin
