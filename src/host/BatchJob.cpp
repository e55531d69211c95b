// Reading a batch member's section of a job file.
#include "host/BatchJob.h"

#include "automation/Conversions.h"
#include "automation/Utf8.h"
#include "host/modINIFiles.h"

namespace host {
namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

BatchJob ReadBatchJob(const std::string& jobFileName, const std::string& section, bool withReport) {
    BatchJob job;
    const int32_t count = automation::RoundToInt32(automation::LeadingNumber(ReadIniValue(jobFileName, section, "FileCount")));
    if (withReport) {
        job.reportFile = ReadIniValue(jobFileName, section, "ReportFile");
        job.clearReportFiles = automation::EqualsNoCase(Trimmed(ReadIniValue(jobFileName, section, "ClearReportFiles")), "YES");
    }
    for (int32_t n = 1; n <= count; ++n) {
        std::string file = ReadIniValue(jobFileName, section, "File" + automation::NumberText(int64_t{n}));
        if (!file.empty()) job.files.push_back(std::move(file));
    }
    return job;
}

std::string DefaultReportFileName(const std::string& presentationFullName) {
    const std::size_t length = automation::CodePointCount(presentationFullName);
    const std::size_t kept = length > 4 ? length - 4 : 0;
    return automation::SubstrCodePoints(presentationFullName, 0, kept) + "_Report.txt";
}

}  // namespace host
