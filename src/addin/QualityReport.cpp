// The text and JSON reports of the quality checks.
#include "addin/QualityReport.h"

#include "automation/Json.h"

namespace addin {

namespace checks = corvane::checks;

// Ignored findings get no line but still count in the total at the end, so a deck with five
// findings of which two are ignored gives three lines and then "deck: 3 findings (2 ignored)".
std::string QualityReportText(const std::string& deckName, const std::vector<DeckFinding>& findings) {
    std::string out;
    for (const DeckFinding& finding : findings) {
        if (finding.ignored) continue;
        out += finding.place + ": " + checks::SeverityName(finding.finding.severity) + ", " +
               checks::CheckName(finding.finding.check) + ": " + finding.message + " [" + finding.id + "]\n";
    }
    const std::size_t open = OpenFindings(findings);
    // Each finding is either open or ignored, so the difference gives the ignored ones without a
    // second count.
    const std::size_t ignored = findings.size() - open;
    out += deckName + ": " + std::to_string(open) + (open == 1 ? " finding" : " findings");
    if (ignored > 0) out += " (" + std::to_string(ignored) + " ignored)";
    return out + "\n";
}

// Unlike the text report, this one lists the ignored findings too, each with its "ignored" flag,
// so the length of the array is "open" plus "ignored".
std::string QualityReportJson(const std::string& deckName, const std::vector<DeckFinding>& findings) {
    using automation::JsonQuote;
    const std::size_t open = OpenFindings(findings);
    std::string out = "{\"deck\": " + JsonQuote(deckName) + ", \"open\": " + std::to_string(open) +
                      ", \"ignored\": " + std::to_string(findings.size() - open) + ", \"findings\": [";
    bool first = true;
    for (const DeckFinding& finding : findings) {
        // The separator goes before each entry except the first, which leaves no comma after the
        // last one, where JSON forbids it.
        out += first ? "\n" : ",\n";
        first = false;
        std::string values;
        for (const std::string& value : finding.finding.values) values += (values.empty() ? "" : ", ") + JsonQuote(value);
        out += "  {\"id\": " + JsonQuote(finding.id) + ", \"check\": " + JsonQuote(checks::CheckName(finding.finding.check)) +
               ", \"severity\": " + JsonQuote(checks::SeverityName(finding.finding.severity)) +
               ", \"slide\": " + std::to_string(finding.slide) + ", \"place\": " + JsonQuote(finding.place) +
               ", \"unit\": " + JsonQuote(finding.unitId) + ", \"location\": " + JsonQuote(finding.location) +
               ", \"message\": " + JsonQuote(finding.message) + ", \"values\": [" + values + "]" +
               ", \"source\": " + JsonQuote(finding.source) + ", \"target\": " + JsonQuote(finding.target) +
               ", \"ignored\": " + (finding.ignored ? "true" : "false") + "}";
    }
    // With no findings, `first` is still true and the array closes on the same line as "[]";
    // otherwise the bracket gets a line of its own.
    out += first ? "]}\n" : "\n]}\n";
    return out;
}

}  // namespace addin
