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

// `rtf` with `header` (a box's font and colour tables) spliced in right after its first
// "{\rtf1\ansi", so that the text takes those tables (a font or colour number defined twice
// keeps its first definition). The header goes after the whole control word there (a longer
// one such as "\ansicpg1252" is not cut) and after the blank that ends it (which would
// otherwise become text). Without "{\rtf1\ansi" the text is returned as it is.
std::string SpliceRtfHeader(std::string rtf, std::string_view header);

}  // namespace tmbridge
