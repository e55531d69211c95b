// The checks of one segment's source against its target that need nothing but their text and
// codes: untranslated text, numbers, codes, placeables, terms, punctuation and spaces. The
// add-in, the memory and the command line run the same functions.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "corvane/InlineCodes.h"
#include "corvane/Numbers.h"
#include "corvane/checks/Finding.h"

namespace corvane::checks {

// A glossary entry whose source term is in the segment's source.
struct TermPair {
    std::string source;
    std::string target;
};

struct SegmentPair {
    CodedText source;
    // Nothing: the segment has no translation. Its codes are the target's own (coded without
    // regard to the source's), so that formatting the target added is seen.
    std::optional<CodedText> target;
    NumberStyle sourceNumbers;
    NumberStyle targetNumbers;
    std::vector<TermPair> terms;
};

std::vector<Finding> CheckUntranslated(const SegmentPair& pair);
std::vector<Finding> CheckNumbers(const SegmentPair& pair);
std::vector<Finding> CheckCodes(const SegmentPair& pair);
std::vector<Finding> CheckPlaceables(const SegmentPair& pair);
std::vector<Finding> CheckTerms(const SegmentPair& pair);
std::vector<Finding> CheckPunctuation(const SegmentPair& pair);

// The checks of `checks` that concern one segment, in that order. A segment that is not
// translated gives only its untranslated finding: nothing else of it can be checked.
std::vector<Finding> CheckSegment(const SegmentPair& pair, const CheckSet& checks);

// Placeholders a program fills in: printf's "%s", "%d", "%1$s" and .NET's "{0}", "{name}".
std::vector<std::string> PlaceholdersIn(const std::u32string& text);

}  // namespace corvane::checks
