// pelorin batch: one of the batch members of the entry object over a job file.
#include <cstdio>

#include "HostSession.h"
#include "WholePresentationCommands.h"

namespace pelorin_tool {

int BatchCommand(const std::string& operation, const std::string& jobFile) {
    const char* member = operation == "extract"   ? "BatchExtractText"
                         : operation == "cleanup" ? "BatchRemoveSourceSegments"
                                                  : "BatchPresentationStatistics";
    // A job file that is not there processes nothing without an error; say so here.
    if (std::FILE* file = std::fopen(jobFile.c_str(), "r")) {
        std::fclose(file);
    } else {
        std::fprintf(stderr, "pelorin batch %s: there is no job file %s\n", operation.c_str(), jobFile.c_str());
        return 1;
    }
    return RunInSession("pelorin batch " + operation, {}, [&](HostSession& session) {
        session.Call(member, {automation::Variant(jobFile)});
        std::printf("batch %s: done\n", operation.c_str());
    });
}

}  // namespace pelorin_tool
