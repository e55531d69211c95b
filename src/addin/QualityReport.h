// The quality checks' findings as a report: plain text for the terminal, JSON for programs.
// (The HTML report with the slides drawn is made where the slide painter is.)
#pragma once
#include <string>
#include <vector>

#include "addin/QualityCheck.h"

namespace addin {

// One line a finding ("Slide 2, Title 1, paragraph 1: error, numbers: Number 48 … [id]"), the
// ignored ones left out, then the count.
std::string QualityReportText(const std::string& deckName, const std::vector<DeckFinding>& findings);
// {"deck": …, "open": n, "ignored": n, "findings": [{"id", "check", "severity", "slide", "place",
// "unit", "location", "message", "values", "source", "target", "ignored"}, …]}.
std::string QualityReportJson(const std::string& deckName, const std::vector<DeckFinding>& findings);

}  // namespace addin
