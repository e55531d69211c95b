// pelorin batch: one of the batch members of the entry object over a job file.
#include <cstdio>
#include <filesystem>

#include "QualityCheckRun.h"
#include "WholePresentationCommands.h"

namespace pelorin_tool {
namespace {

// Runs one batch operation over a job file in one of two ways: extract, cleanup and stats become a
// call of an entry-object member inside a session, while qa is handed to BatchQa. The operation
// name is settled before the job file is looked at, so a wrong name is a usage error even when the
// file is missing too.
const char* MemberOf(const std::string& operation) {
    if (operation == "extract") return "BatchExtractText";
    if (operation == "cleanup") return "BatchRemoveSourceSegments";
    if (operation == "stats") return "BatchPresentationStatistics";
    throw cli::UsageError("batch runs extract, cleanup, stats or qa, not " + operation);
}

int Batch(const cli::Arguments& arguments) {
    const std::string& operation = arguments.operands[0];
    const std::string& jobFile = arguments.operands[1];
    // MemberOf throws for a name it does not know, qa included, so qa must bypass it. The null
    // member is never used, because qa returns before the session starts.
    const char* member = operation == "qa" ? nullptr : MemberOf(operation);
    // A job file that is not there processes nothing without an error; say so here.
    std::error_code ignored;
    // With the error_code overload a path that cannot be examined gives false instead of an
    // exception; a directory is refused here too.
    if (!std::filesystem::is_regular_file(jobFile, ignored)) {
        std::fprintf(stderr, "pelorin batch %s: there is no job file %s\n", operation.c_str(), jobFile.c_str());
        return cli::kFailed;
    }
    if (operation == "qa") return BatchQa(jobFile);
    return RunInSession("pelorin batch " + operation, {}, [&](HostSession& session) {
        session.Call(member, {automation::Variant(jobFile)});
        std::printf("batch %s: done\n", operation.c_str());
    });
}

// Batch reads operands 0 and 1 without checking, so the two 2s must stay.
const cli::Registration kBatch({"batch", "extract|cleanup|stats|qa JOBFILE", "extract, clean up, count or check every deck of a job file", 2, 2,
                                {}, Batch,
                                "JOBFILE has the sections [ExtractText], [RemoveSourceSegments],\n"
                                "[PresentationStatistics] and [QualityCheck] with FileCount and File1, File2, ...\n"
                                "[PresentationStatistics] and [QualityCheck] also take ReportFile (one report for\n"
                                "every deck; else each deck's own) and ClearReportFiles=YES. batch qa exits 1 when\n"
                                "a deck has findings or cannot be checked.\n"});

}  // namespace
}  // namespace pelorin_tool
