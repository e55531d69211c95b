// The last search of a session as the memory application's window lists it: every match with
// its value, its source's differences from the segment, its translation and origin, and the
// segment's terms; the current one of each marked.
#pragma once
#include <string>
#include <vector>

#include "corvane/MatchDifferences.h"
#include "corvane/MemorySession.h"
#include "corvane/NumberTransfer.h"

namespace corvane {

struct MatchRow {
    UnitId unit = 0;
    int score = 0;
    std::vector<DifferencePiece> source;  // the match's source against the segment
    std::string target;                   // the unit's translation as the memory holds it
    std::string offered;                  // the translation Get Translation inserts: the segment's numbers in place
    std::vector<TextRange> replacedNumbers;  // where `offered` holds the segment's numbers, in code points
    std::string createdBy, createdAt;  // TMX dates
    std::string changedBy, changedAt;
    std::string file;           // the memory the unit lives in
    bool glossaryHit = false;   // the match's source is also a term of the glossary
    bool current = false;       // the match Get Translation takes
    // Which of the segment's numbers went into `offered`, or why none did (None when the match
    // differs from the segment in more than numbers).
    NumberTransfer numbers;
};

struct TermRow {
    std::string source, target, partOfSpeech, note;
    bool current = false;
};

std::vector<MatchRow> ListMatches(const MemorySession& session);
std::vector<TermRow> ListTerms(const MemorySession& session);

}  // namespace corvane
