// The headless main job: Translate to Fuzzy through a deck into a copy. The deck is opened in
// the presentation program with the add-in, the editing window runs on the headless platform
// (its modal showing driven by steps, as a translator's clicks would), and every segment whose
// best match is exact is written back until the first one that is not. A memory that may be
// written gets Translate to Fuzzy itself (which stores the first segment again); one that may
// not is stepped through with Open/Get, which writes each exact match into the deck and stores
// nothing.
#pragma once
#include <string>
#include <vector>

namespace pelorin_tool {

struct TranslateJob {
    std::string deck;    // the presentation to translate; it is left as it is
    std::string memory;  // the memory file or server memory
    bool createMemory = false;  // make the memory with the languages below when there is none
    std::string sourceLanguage = "en-US";
    std::string targetLanguage = "de-DE";
    std::string copy;    // where the translated copy is written
    // Then every segment without a match gets the machine translation the settings name,
    // marked as unconfirmed (MachineTranslationFill.h).
    bool machineTranslation = false;
};

struct TranslateOutcome {
    bool opened = false;      // the editing window opened on a segment at all
    bool stopped = false;     // it stopped on a segment without an exact match (the stopped* below)
    bool reachedEnd = false;  // every segment was exact: the end of the sequence was reached
    bool memoryReadOnly = false;  // nothing could be stored in the memory; only the copy was written
    std::string memoryNotice;     // why the memory can only be searched, when it has a reason of its own
    std::string stoppedPlace;   // "Slide 2" (when it stopped on a segment)
    std::string stoppedSource;  // the source text of that segment
    std::string stoppedValue;   // the best match's value there ("98%"), empty for no match
    // What went wrong on the way, as the messages shown said it; the copy is then not written.
    std::vector<std::string> problems;
    // With machine translation: its provider, how many segments it filled (and of those, how
    // many without their formatting), and what it had to say, each message once.
    std::string mtProvider;
    int mtFilled = 0;
    int mtWithoutCodes = 0;
    std::vector<std::string> mtMessages;
};

// Throws automation::Error when a party cannot be started, the memory cannot be opened, or a
// file cannot be read or written. Nothing is created or written (memory, copy, class store)
// before the deck has been read.
TranslateOutcome TranslateToFuzzy(const TranslateJob& job);

}  // namespace pelorin_tool
