// pelorin batch qa: the quality checks of every deck a job file's [QualityCheck] section lists,
// with the keys of the statistics batch (FileCount, File1 …, ReportFile, ClearReportFiles).
#include <cstdio>
#include <filesystem>

#include "QualityCheckRun.h"
#include "TextMeasuring.h"
#include "addin/WorkTexts.h"
#include "automation/Error.h"
#include "cli/CommandLine.h"
#include "host/BatchJob.h"

namespace pelorin_tool {
namespace {

constexpr const char* kSection = "QualityCheck";

// Beside the deck: /decks/Intro.pptx reports to /decks/Intro_QA.txt.
std::string OwnReportOf(const std::string& deck) { return addin::BesidePresentation(deck, "_QA.txt"); }

}  // namespace

int BatchQa(const std::string& jobFile) {
    const host::BatchJob job = host::ReadBatchJob(jobFile, kSection, /*withReport=*/true);
    if (job.files.empty()) {
        std::fprintf(stderr, "pelorin batch qa: %s lists no decks in [%s]\n", jobFile.c_str(), kSection);
        return cli::kFailed;
    }
    QaRequest request;
    request.options.messageLanguage = addin::StoredMessageLanguage();
    request.options.measurer = CommandLineMeasurer();
    auto app = powerpoint::Application::Start();
    bool clean = true;
    bool sharedCleared = false;
    for (const std::string& file : job.files) {
        const std::string deck = std::filesystem::absolute(file).lexically_normal().string();
        const std::string report = job.reportFile.empty() ? OwnReportOf(deck) : job.reportFile;
        try {
            if (!std::filesystem::is_regular_file(deck)) throw std::runtime_error("there is no file " + deck);
            const QaOutcome outcome = CheckDeck(*app, deck, request, {});
            // A shared report is cleared once, before the first deck; a deck's own report each time.
            const bool clear = job.clearReportFiles && (job.reportFile.empty() || !sharedCleared);
            addin::AppendToFile(report, outcome.report, clear);
            sharedCleared = sharedCleared || clear;
            const std::size_t open = addin::OpenFindings(outcome.findings);
            clean = clean && open == 0;
            std::printf("%s: %s (%s)\n", file.c_str(), cli::Counted(open, "finding", "findings").c_str(), report.c_str());
        } catch (const automation::Error& e) {
            std::fprintf(stderr, "pelorin batch qa: %s: %s\n", file.c_str(), e.description().c_str());
            clean = false;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "pelorin batch qa: %s: %s\n", file.c_str(), e.what());
            clean = false;
        }
    }
    app->Quit();
    return clean ? cli::kOk : cli::kFailed;
}

}  // namespace pelorin_tool
