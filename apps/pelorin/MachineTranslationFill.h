// `pelorin translate --mt`: after Translate to Fuzzy, every untranslated segment that has no
// match in the memory gets the machine translation as its target, through the add-in's
// write-back path, marked as an unconfirmed machine translation, so that the segment commands
// stop on it as on an untranslated one (the source stays kept on the shape). Nothing is stored
// in the memory.
#pragma once
#include <string>
#include <vector>

#include "addin/Segmenter.h"
#include "addin/XliffExtract.h"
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

// `pelorin extract --memory FILE --mt`: the machine translation of a segment's source, from the
// memory's source to its target language, as RTF with the segment's formatting in place, for
// the segments that the extraction finds without a match. `tally` counts the suggestions and
// gathers the messages (each once). Nothing reaches the deck or the memory.
addin::SuggestionLookup MachineTranslationSuggestions(corvane::CorvaneApplication& corvane, MtFillOutcome& tally);

}  // namespace pelorin_tool
