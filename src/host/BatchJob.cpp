// Reading a batch member's section of a job file.
#include "host/BatchJob.h"

#include <algorithm>
#include <fstream>
#include <set>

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

// The numbers n, ascending, of the "File<n>" keys written in the file in any section, as a read
// of "File" followed by n finds them (no leading zeros). Only these keys can have values, so
// reading them alone gives what reading every number up to the count would, at one file read
// per key the file holds instead of one per number: a count and a key far above the others
// then cost nothing.
std::set<int64_t> FileKeyNumbers(const std::string& jobFileName) {
    std::ifstream in(jobFileName, std::ios::binary);
    std::set<int64_t> numbers;
    for (std::string line; std::getline(in, line);) {
        const std::string key = Trimmed(line.substr(0, line.find('=')));
        if (key.size() < 5 || key.size() > 14 || !automation::EqualsNoCase(key.substr(0, 4), "File")) continue;
        if (key[4] == '0' || !std::all_of(key.begin() + 4, key.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
        numbers.insert(std::stoll(key.substr(4)));
    }
    return numbers;
}

}  // namespace

BatchJob ReadBatchJob(const std::string& jobFileName, const std::string& section, bool withReport) {
    BatchJob job;
    const int32_t count = automation::RoundToInt32(automation::LeadingNumber(ReadIniValue(jobFileName, section, "FileCount")));
    if (withReport) {
        job.reportFile = ReadIniValue(jobFileName, section, "ReportFile");
        job.clearReportFiles = automation::EqualsNoCase(Trimmed(ReadIniValue(jobFileName, section, "ClearReportFiles")), "YES");
    }
    if (count <= 0) return job;
    for (const int64_t n : FileKeyNumbers(jobFileName)) {
        if (n > count) break;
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
