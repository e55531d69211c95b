// The bridge's helpers: pattern removal and the busy wait on the tick clock.
#include <gtest/gtest.h>

#include "support/TestEnvironment.h"
#include "tm/modTmUtils.h"

namespace {

// Removal restarts on the shortened text. In the first case taking \par out of \pa\parr joins \pa
// and r into a new \par, which goes too and leaves nothing. The match is plain text and not a
// whole control word, so \pard loses its first four characters. An empty pattern returns the text
// unchanged.
TEST(RemoveText, RemovesEveryOccurrenceIncludingThoseARemovalForms) {
    const struct {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        const char* result;
    } cases[] = {
        {"\\pa\\parr", "\\par", true, ""},
        {"{\\rtf1 a\\par b\\par}", "\\par", true, "{\\rtf1 a b}"},
        {"\\pard\\plain x", "\\par", true, "d\\plain x"},
        {"\\PAR x", "\\par", true, "\\PAR x"},
        {"\\PAR x", "\\par", false, " x"},
        {"no match", "\\par", true, "no match"},
        {"aabb", "ab", true, ""},        // each removal forms the next occurrence
        {"ababa", "aba", true, "ba"},    // a pattern that overlaps itself: first occurrence first
        {"abc", "", true, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " - " + c.pattern);
        EXPECT_EQ(tmbridge::RemoveText(c.text, c.pattern, c.caseSensitive), c.result);
    }
}

// The insertion point follows the whole control word, digits included, so \ansicpg1252 is not
// split after \ansi. A space that ends the word belongs to it and stays in front of the tables; a
// backslash ends it without one. Text without \ansi comes back untouched.
TEST(SpliceRtfHeader, PutsTheTablesRightAfterTheHeaderWithoutCuttingAWord) {
    const std::string header = "{\\fonttbl{\\f0 Arial;}}";
    const std::pair<const char*, std::string> cases[] = {
        {"{\\rtf1\\ansi\\deff0 Text}", "{\\rtf1\\ansi" + header + "\\deff0 Text}"},
        {"{\\rtf1\\ansi Text}", "{\\rtf1\\ansi " + header + "Text}"},
        {"{\\rtf1\\ansicpg1252 Text}", "{\\rtf1\\ansicpg1252 " + header + "Text}"},
        {"{\\rtf1\\ansicpg1252\\deff0 Text}", "{\\rtf1\\ansicpg1252" + header + "\\deff0 Text}"},
        {"{\\rtf1\\mac Text}", "{\\rtf1\\mac Text}"},
        {"plain text", "plain text"},
    };
    for (const auto& [rtf, spliced] : cases) {
        SCOPED_TRACE(rtf);
        EXPECT_EQ(tmbridge::SpliceRtfHeader(rtf, header), spliced);
    }
}

class PauseTest : public testsupport::HeadlessTest {};

TEST_F(PauseTest, WaitsTheWholeTimeAcrossTheTickCountersWrap) {
    // This start lies 512 ms before the 32-bit counter returns to zero, so the one-second wait
    // crosses the wrap about halfway.
    headless().SetTickCount(0xFFFFFE00u);
    tmbridge::Pause(1);
    // The waited time adds up over the calls: 1000 ms, then 250 more. Zero and negative times add
    // nothing.
    EXPECT_EQ(headless().BusyWaitedMs(), 1000u);
    tmbridge::Pause(0.25f);
    EXPECT_EQ(headless().BusyWaitedMs(), 1250u);
    tmbridge::Pause(0);
    tmbridge::Pause(-1);
    EXPECT_EQ(headless().BusyWaitedMs(), 1250u);
}

}  // namespace
