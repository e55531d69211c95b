// A segment's runs as text with inline codes, and a translation's coded text as runs again.
// The text in the segment's main format (the one most of its text has) stands outside codes;
// every run in another format is enclosed in a paired code, every line break and field is a
// standalone code. A code's id stands for the source run, break or field it was made from, so
// the runs of a translation are rebuilt from the source's own runs. Runs that differ only in
// what a reader cannot see (the language they are marked with) are joined before coding.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "corvane/InlineCodes.h"
#include "powerpoint/TextModel.h"

namespace addin {

struct SegmentCodes {
    corvane::CodedText source;
    powerpoint::TextRun base;                          // the main format; its text is empty
    std::map<std::string, powerpoint::TextRun> items;  // by code id: the run, break or field it stands for
};

// A translation names a code its source never had, or uses one the wrong way.
class CodeError : public std::runtime_error {
public:
    explicit CodeError(const std::string& what) : std::runtime_error(what) {}
};

SegmentCodes CodeRuns(const std::vector<powerpoint::TextRun>& runs);
// The same with the text in `mainFormat` outside codes, for comparing two texts' codes against
// one format.
SegmentCodes CodeRunsAround(const std::vector<powerpoint::TextRun>& runs, const powerpoint::RunFormat& mainFormat);

// The runs of a coded translation: text inside a code takes the format of the run the code
// stands for (the innermost code's), text outside every code the main format; a break or field
// code gives its break or field. Codes may come in any order and be left out; a closing code
// whose opening was left out is passed over. CodeError for a code the source does not have.
std::vector<powerpoint::TextRun> RunsOfCodes(const corvane::CodedText& translation, const SegmentCodes& codes);

// Runs of a translation (a memory's match, a target already in the slide) coded with the
// source's codes: a run in the format of one of the source's coded runs gets that code, the
// n-th line break the source's n-th break code; other formatting is left out.
corvane::CodedText CodeAgainst(const std::vector<powerpoint::TextRun>& runs, const SegmentCodes& codes);

}  // namespace addin
