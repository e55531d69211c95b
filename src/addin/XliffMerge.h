// Puts the targets of a translated XLIFF file into the deck it was extracted from, each through
// the add-in's write-back path, so the deck keeps every source on its shape as an editing run
// would (Clean Up and the segment commands work on it afterwards). Each unit's id names its
// segment; a unit whose segment is not there any more or whose source is not the segment's
// text (the deck changed after the extract), a unit named twice and a target with a code its
// source never had are refused. Nothing is written while any unit is refused, unless the merge
// is partial: then what matches goes in and the rest is listed.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "addin/Segmenter.h"
#include "addin/XliffReader.h"
#include "powerpoint/Presentation.h"

namespace addin {

struct MergeOutcome {
    int merged = 0;                     // targets written
    int withoutTarget = 0;              // units that had none: their segments stay as they are
    std::vector<std::string> refused;   // "id: why", in document order
};

// Thrown by a merge that is not partial when units are refused; the deck is as it was.
class MergeRefused : public std::runtime_error {
public:
    explicit MergeRefused(std::vector<std::string> refused);
    const std::vector<std::string>& Refused() const { return refused_; }

private:
    std::vector<std::string> refused_;
};

// The target language (the document's) is set on the target's runs when the document names one.
MergeOutcome MergeXliff(powerpoint::Presentation& presentation, const Segmenter& segmenter, const XliffDocument& document,
                        bool partial);

}  // namespace addin
