// The headless main job: Translate to Fuzzy through a deck into a copy. The deck is opened in
// the presentation program with the add-in, the editing window runs on the headless platform
// (its modal showing driven by steps, as a translator's clicks would), and every segment whose
// best match is exact is stored and written back until the first one that is not.
#pragma once
#include <string>

namespace pelorin_tool {

struct TranslateJob {
    std::string deck;    // the presentation to translate; it is left as it is
    std::string memory;  // the memory file (created with the languages below when missing)
    std::string sourceLanguage = "en-US";
    std::string targetLanguage = "de-DE";
    std::string copy;    // where the translated copy is written
};

struct TranslateOutcome {
    bool reachedEnd = false;  // every segment was exact: the end of the sequence was reached
    bool opened = false;      // the editing window opened on a segment at all
    std::string stoppedPlace;   // "Slide 2" (when it stopped on a segment)
    std::string stoppedSource;  // the source text of that segment
    std::string stoppedValue;   // the best match's value there ("98%"), empty for no match
};

// Throws automation::Error when a party cannot be started or a file cannot be read or written,
// std::runtime_error when the component cannot be registered.
TranslateOutcome TranslateToFuzzy(const TranslateJob& job);

}  // namespace pelorin_tool
