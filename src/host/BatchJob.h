// What a batch member reads from its section of a job file: the presentations to process and,
// for statistics, the shared report file and the clear flag.
#pragma once
#include <string>
#include <vector>

namespace host {

struct BatchJob {
    // The non-empty "File<n>" values for n = 1 … FileCount, in that order; a value listed twice
    // is there twice.
    std::vector<std::string> files;
    // "ReportFile": empty when every presentation gets its own report.
    std::string reportFile;
    // "ClearReportFiles" is "YES" in any case, blanks around it ignored.
    bool clearReportFiles = false;
};

// Reads the section. A missing file or section reads as an empty job. "FileCount" is its
// value's leading number rounded halves to even (automation error 6 when beyond 32 bits).
// The report keys are read only when `withReport` is set.
BatchJob ReadBatchJob(const std::string& jobFileName, const std::string& section, bool withReport);

// The report file of a presentation when none is named: its full name without the last four
// characters, followed by "_Report.txt" (/decks/Intro.pptx gives /decks/Intro._Report.txt).
std::string DefaultReportFileName(const std::string& presentationFullName);

}  // namespace host
