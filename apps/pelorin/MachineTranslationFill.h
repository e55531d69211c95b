// `pelorin translate --mt`: after Translate to Fuzzy, every untranslated segment that has no
// match in the memory gets the machine translation as its target, through the add-in's
// write-back path, marked as an unconfirmed machine translation, so that the segment commands
// stop on it as on an untranslated one (the source stays kept on the shape). Nothing is stored
// in the memory.
#pragma once
#include <string>
#include <vector>

#include "addin/Segmenter.h"
#include "corvane/CorvaneApplication.h"
#include "powerpoint/Presentation.h"

namespace pelorin_tool {

struct MtFillOutcome {
    std::string provider;
    int filled = 0;        // segments that got a suggestion
    int withoutCodes = 0;  // of those, the ones whose formatting could not be put back
    std::vector<std::string> messages;  // each once: a missing engine, a server that is down
};

MtFillOutcome FillWithMachineTranslation(powerpoint::Presentation& presentation, corvane::CorvaneApplication& corvane,
                                         const addin::Segmenter& segmenter);

}  // namespace pelorin_tool

namespace pelorin_tool {

// `pelorin extract --memory FILE --mt`: the deck's segments as XLIFF beside it, every segment
// without a match in the memory carrying the machine translation as a target to be reviewed.
// The deck is opened read-only and filled only in this process; it is never written. Prints
// where the file went; the exit code.
int ExtractWithMachineTranslation(const std::string& deck, const std::string& memoryFile,
                                  const addin::Segmenter& segmenter);

}  // namespace pelorin_tool
