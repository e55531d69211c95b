// The query's numbers in a near-exact match. When a searched segment and a unit's source
// differ only in their numbers ("Sales grew by 15% in 2025." against "Sales grew by 8% in
// 2024."), each number of the unit's source that differs is found in the unit's translation
// and replaced there by the segment's number, written as the target language writes numbers.
// A source number that appears more than once (in the source or in the translation), or not
// at all in the translation, cannot be placed: then nothing is replaced and the match says so.
// The match's value does not change: it stays below 100, so that the translator reviews it.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "corvane/Numbers.h"

namespace corvane {

struct NumberChange {
    enum class Placement { Replaced, Repeated, Missing };
    Placement placement = Placement::Replaced;
    std::string from;  // the unit's number: as its translation writes it when replaced, else as its source does
    std::string to;    // the segment's number: as written into the translation when replaced, else as the segment wrote it
};

struct NumberTransfer {
    // None: the segment and the unit's source do not differ only in numbers.
    enum class Outcome { None, Replaced, NotReplaced };
    Outcome outcome = Outcome::None;
    std::vector<NumberChange> changes;  // the numbers that differ, in the source's order

    // Where the replacements go, for Replaced: the index of the number among the translation's
    // numbers (ReadNumbers in the target's style) and the segment's number it takes.
    struct Edit {
        std::size_t targetNumber = 0;
        std::size_t segmentBegin = 0, segmentEnd = 0;  // the segment's number, code points of its text
        std::u32string text;                           // what replaces the number (and its percent sign)
    };
    std::vector<Edit> edits;
    std::size_t targetNumberCount = 0;  // how many numbers the translation holds
    NumberStyle targetStyle;

    bool Replaced() const { return outcome == Outcome::Replaced; }
    // One line for a person: "numbers replaced: 8 → 15 %, 2024 → 2025", "numbers not replaced:
    // 5 appears more than once"; empty for None.
    std::string Note() const;
};

// The transfer for a segment text and a unit's source and target texts, the numbers read in
// the memory's source and target languages.
NumberTransfer TransferNumbers(const std::string& segment, const std::string& unitSource,
                               const std::string& unitTarget, const std::string& sourceLanguage,
                               const std::string& targetLanguage);

// A replacement in a text of the translation: code points [begin, end) become `text`.
struct NumberSpan {
    std::size_t begin = 0, end = 0;
    std::u32string text;
    std::size_t segmentBegin = 0, segmentEnd = 0;
};
// The spans of a Replaced transfer in `target` (the translation, or its text as a document
// holds it), last first so that each applies without moving the others; empty when the text
// does not hold the numbers the transfer was made for.
std::vector<NumberSpan> SpansIn(std::u32string_view target, const NumberTransfer& transfer);
// The translation with the segment's numbers (the text itself for anything but Replaced).
std::string OfferedText(const std::string& target, const NumberTransfer& transfer);

}  // namespace corvane
