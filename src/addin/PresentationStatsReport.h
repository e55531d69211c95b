// The statistics of a presentation: segments, words and characters per section and in total,
// and how much of it is translated, with the report section written for it.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "addin/PresentationSegment.h"
#include "addin/TextCounts.h"

namespace addin {

inline constexpr int kReportSections = 6;  // slides, notes and the four masters

struct SectionStatistics {
    TextTally all, translated, untranslated;  // counted over the source text
};

struct PresentationStatistics {
    std::array<SectionStatistics, kReportSections> sections;
    SectionStatistics total;
};

PresentationStatistics CountPresentation(const std::vector<PresentationSegment>& segments);

// The section's name in reports: "Slides", "Notes", "Slide Master", "Title Master",
// "Notes Master", "HandOut Master".
const char* SectionName(int section);

// The lines a report file gets for one presentation: its name, a row per section that holds
// text and the total.
std::string StatisticsReport(const std::string& presentationName, const PresentationStatistics& statistics);

// Right-aligns `value` in `width` columns (wider values are not cut).
std::string Column(const std::string& value, std::size_t width);

}  // namespace addin
