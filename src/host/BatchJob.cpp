// Reading a batch member's section of a job file.
#include "host/BatchJob.h"

#include <algorithm>
#include <fstream>

#include "automation/Conversions.h"
#include "automation/Utf8.h"
#include "host/modINIFiles.h"

namespace host {
namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The highest n of any "File<n>" key written in the file, in any section: keys above it cannot
// be there, so reading them could only give empty values. A count far above the file's keys
// then costs nothing instead of one file read per number.
int64_t HighestFileKey(const std::string& jobFileName) {
    std::ifstream in(jobFileName, std::ios::binary);
    int64_t highest = 0;
    for (std::string line; std::getline(in, line);) {
        const std::string key = Trimmed(line.substr(0, line.find('=')));
        if (key.size() < 5 || key.size() > 14 || !automation::EqualsNoCase(key.substr(0, 4), "File")) continue;
        if (!std::all_of(key.begin() + 4, key.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        highest = std::max<int64_t>(highest, std::stoll(key.substr(4)));
    }
    return highest;
}

}  // namespace

BatchJob ReadBatchJob(const std::string& jobFileName, const std::string& section, bool withReport) {
    BatchJob job;
    const int32_t count = automation::RoundToInt32(automation::LeadingNumber(ReadIniValue(jobFileName, section, "FileCount")));
    if (withReport) {
        job.reportFile = ReadIniValue(jobFileName, section, "ReportFile");
        job.clearReportFiles = automation::EqualsNoCase(Trimmed(ReadIniValue(jobFileName, section, "ClearReportFiles")), "YES");
    }
    const int64_t last = std::min<int64_t>(count, count > 0 ? HighestFileKey(jobFileName) : 0);
    for (int64_t n = 1; n <= last; ++n) {
        std::string file = ReadIniValue(jobFileName, section, "File" + automation::NumberText(n));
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
