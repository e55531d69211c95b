// Helpers of the translation-memory bridge: the one-second busy wait and the removal of every
// occurrence of a pattern (used to strip "\par" from RTF sent to the memory).
#pragma once
#include <string>
#include <string_view>

namespace tmbridge {

// Busy-waits `seconds` on the system tick count, processing nothing meanwhile. Differences of
// the 32-bit tick count are taken unsigned, so a wrap-around does not disturb the wait.
void Pause(float seconds);

// `text` with every occurrence of `pattern` removed, occurrences formed by a removal included
// (so "\pa\parr" without "\par" is empty, and the word \pard leaves the letter d). Compared
// exactly when `caseSensitive`, ignoring ASCII case otherwise. An empty pattern removes nothing.
std::string RemoveText(std::string_view text, std::string_view pattern, bool caseSensitive);

}  // namespace tmbridge
