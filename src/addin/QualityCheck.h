// The quality checks over a whole presentation: every segment's source against its kept
// translation, the consistency across the deck and against the memory, and findings the
// translator chose to ignore, which are kept in the deck as a tag so they stay ignored.
#pragma once
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "addin/IgnoreList.h"
#include "addin/PresentationSegment.h"
#include "addin/Segmenter.h"
#include "corvane/checks/Finding.h"
#include "corvane/checks/Messages.h"
#include "corvane/checks/SegmentChecks.h"
#include "platform/TextMeasurer.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Shape.h"

namespace addin {

// On the presentation: the ids of ignored findings, separated by spaces.
inline constexpr const char* kIgnoredFindingsTag = "PELORIN_QA_IGNORED";

// What the memory knows of a segment's source: its glossary's terms in it and its exact match
// (as plain text).
struct MemoryFacts {
    std::vector<corvane::checks::TermPair> terms;
    std::optional<std::string> exactTranslation;
};
// Empty when no memory is open.
using QaMemory = std::function<MemoryFacts(const PresentationSegment&)>;

struct QaOptions {
    corvane::checks::CheckSet checks;
    // Language tags for reading numbers; empty: the languages the runs are marked with, and for
    // a target that is not marked `fallbackTargetLanguage` (the memory's target language).
    std::string sourceLanguage;
    std::string targetLanguage;
    std::string fallbackTargetLanguage;
    corvane::checks::MessageLanguage messageLanguage = corvane::checks::MessageLanguage::English;
    // Lays the boxes' text out for the overflow check; without one, boxes are not measured.
    platform::TextMeasurer* measurer = nullptr;
};

struct DeckFinding {
    // Stays the same while the segment and what is wrong with it do: "numbers-slide3-sh2-p1-s1-5f2a91c0".
    std::string id;
    std::string unitId;
    std::string place;     // for people: "Slide 2, Title 1, paragraph 1"
    std::string location;  // the add-in's location key
    int slide = 0;         // the slide it is on (its notes page counts as the slide); 0 for masters
    std::string source;
    std::string target;
    corvane::checks::Finding finding;
    std::string message;   // in the interface language
    bool ignored = false;
    // An overflow's box on the page, in points.
    std::optional<powerpoint::ShapeBounds> box;
};

// Every finding in the deck's translation sequence, in that order (the boxes that overflow
// after the segments); ignored ones are marked so.
std::vector<DeckFinding> CheckSegments(const std::vector<PresentationSegment>& segments, const std::set<std::string>& ignored,
                                       const QaOptions& options, const QaMemory& memory);
std::vector<DeckFinding> CheckPresentation(powerpoint::Presentation& presentation, const Segmenter& segmenter,
                                           const QaOptions& options, const QaMemory& memory);

// The findings that are not ignored.
std::size_t OpenFindings(const std::vector<DeckFinding>& findings);

std::set<std::string> IgnoredFindings(const powerpoint::Presentation& presentation);
// Adds the ids to the deck's ignored findings (the deck is then changed, not saved).
void IgnoreFindings(powerpoint::Presentation& presentation, const std::vector<std::string>& ids);

// The memory open in the translation-memory application as QaMemory: its glossary's terms for
// each source and its exact matches; empty when none is open.
QaMemory OpenMemoryChecks();

// The interface language of the stored setting, for the findings' messages.
corvane::checks::MessageLanguage StoredMessageLanguage();

}  // namespace addin
