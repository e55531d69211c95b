// The quality checks of one deck as `pelorin qa` and `pelorin batch qa` run them: the deck
// opened, ignores written into it, the checks run and the report made in the asked format.
#pragma once
#include <string>
#include <vector>

#include "addin/QualityCheck.h"
#include "powerpoint/Application.h"

namespace pelorin_tool {

enum class ReportFormat { Text, Json, Html };
ReportFormat ReportFormatNamed(const std::string& name);  // cli::UsageError for another name

struct QaRequest {
    addin::QaOptions options;
    std::vector<std::string> ignore;  // ids to ignore from now on: written into the deck, which is saved
    ReportFormat format = ReportFormat::Text;
};

struct QaOutcome {
    std::vector<addin::DeckFinding> findings;
    std::string report;
};

QaOutcome CheckDeck(powerpoint::Application& program, const std::string& deck, const QaRequest& request,
                    const addin::QaMemory& memory);

// `pelorin batch qa JOBFILE`: 0 when every deck is clean, 1 with findings or a deck not checked.
int BatchQa(const std::string& jobFile);

}  // namespace pelorin_tool
