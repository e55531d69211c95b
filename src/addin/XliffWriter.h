// Writes a presentation's segments as an XLIFF document (version 1.2 or 2.1), one unit a segment
// in the order given: its id naming its place, its place for people as a note, the source with
// its inline codes (1.2 <g> and <x/>, 2.1 <pc> and <ph/>, each with a display or equivalent
// text), and a target when the segment has a translation or the memory offered one, with the
// memory's best matches as alternatives (1.2 <alt-trans>, 2.1 the matches module).
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "addin/PresentationSegment.h"
#include "corvane/InlineCodes.h"

namespace addin {

enum class XliffVersion { V1_2, V2_1 };

struct XliffFileInfo {
    std::string original;        // the presentation's file name
    std::string sourceLanguage;  // language tag, e.g. "en-US"
    std::string targetLanguage;  // empty when not known
};

// A memory's match for a unit.
struct XliffMatch {
    int value = 0;       // percent
    std::string origin;  // the memory it came from
    corvane::CodedText source, target;
};

// Where a unit's target came from.
// A machine translation is a suggestion to be reviewed (1.2 state "needs-review-translation"
// with qualifier "mt-suggestion"; 2.1 state "initial" with subState "pelorin:mt-suggestion"),
// whether it came at extraction or was kept in the deck unconfirmed.
enum class TargetOrigin { Kept, ExactMatch, FuzzyMatch, MachineTranslation };

struct XliffUnit {
    std::string id;
    std::string resname;  // 1.2 resname, 2.1 name: the add-in's location key
    std::string note;
    corvane::CodedText source;
    std::optional<corvane::CodedText> target;
    TargetOrigin targetOrigin = TargetOrigin::Kept;
    std::vector<XliffMatch> matches;
};

// A segment as a unit, with its kept translation as target. Segments without an id are
// numbered in order.
XliffUnit UnitOf(const PresentationSegment& segment, int number);

std::string WriteXliff(const XliffFileInfo& file, const std::vector<XliffUnit>& units, XliffVersion version);
// The segments as XLIFF 1.2, kept translations as targets.
std::string WriteXliff(const XliffFileInfo& file, const std::vector<PresentationSegment>& segments);

// Text as XML character data or attribute value: markup characters escaped, a line break
// within a paragraph ("\v") as a newline, characters that XML 1.0 cannot carry left out.
std::string XmlText(const std::string& utf8);

}  // namespace addin
