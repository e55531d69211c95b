// One deck's quality checks for the shell.
#include "QualityCheckRun.h"

#include <filesystem>
#include <set>

#include "AddInRules.h"
#include "TextMeasuring.h"
#include "addin/QualityReport.h"
#include "cli/CommandLine.h"
#include "powerpoint/Presentations.h"

namespace pelorin_tool {

// The match is exact and case-sensitive: "HTML" is refused.
ReportFormat ReportFormatNamed(const std::string& name) {
    if (name == "text") return ReportFormat::Text;
    if (name == "json") return ReportFormat::Json;
    if (name == "html") return ReportFormat::Html;
    throw cli::UsageError("--format is text, json or html, not " + name);
}

QaOutcome CheckDeck(powerpoint::Application& program, const std::string& deck, const QaRequest& request,
                    const addin::QaMemory& memory) {
    // The deck is opened read-only unless there are ids to store in it, so a plain check cannot
    // save over it.
    const bool writes = !request.ignore.empty();
    powerpoint::Presentation& presentation = program.GetPresentations().Open(deck, !writes, false, false);
    QaOutcome outcome;
    try {
        if (writes) {
            // Stored and saved before the checks run, so this run's findings already take the ids
            // into account. They stay in the deck even if a later step throws.
            addin::IgnoreFindings(presentation, request.ignore);
            presentation.Save();
        }
        outcome.findings = addin::CheckPresentation(presentation, AddInRules(), request.options, memory);
        const std::string name = std::filesystem::path(deck).filename().string();
        switch (request.format) {
        case ReportFormat::Text: outcome.report = addin::QualityReportText(name, outcome.findings); break;
        case ReportFormat::Json: outcome.report = addin::QualityReportJson(name, outcome.findings); break;
        case ReportFormat::Html: {
            // A set, so a slide with several findings is drawn once: findings on slides 3, 3 and 1
            // give pictures of 1 and 3. Findings without a positive slide number get no picture.
            std::set<int> slides;
            for (const addin::DeckFinding& finding : outcome.findings) {
                if (finding.slide > 0) slides.insert(finding.slide);
            }
            outcome.report = addin::QualityReportHtml(name, outcome.findings, SlidePictures(presentation, slides),
                                                      presentation.SlideWidth(), presentation.SlideHeight());
            break;
        }
        }
    } catch (...) {
        // The batch goes on to its next deck in the same application, so a deck that fails must
        // not stay open there.
        presentation.Close();
        throw;
    }
    presentation.Close();
    return outcome;
}

}  // namespace pelorin_tool
