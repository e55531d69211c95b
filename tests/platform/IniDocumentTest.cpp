// The INI text model under the settings store and the class store.
#include <gtest/gtest.h>

#include <random>

#include "platform/IniDocument.h"

using platform::IniDocument;

namespace {

// Exercises the INI text model in memory, without files. Text enters through Parse or Set, is
// edited with Set, Remove and RemoveSection, and leaves through Serialize, whose output a second
// Parse must read back to the same values. Two rules run through the tests: names match in either
// case, and lines that are not entries are kept.
TEST(IniDocument, EveryStringValueSurvivesARoundTrip) {
    // A bare key=value line could lose or misread many of these, such as outer blanks and line
    // breaks. The NUL string is given its length of 8, since a plain C string would end after
    // "nul".
    const std::string values[] = {"",          "plain",      " leading",  "trailing ", "  both  ",
                                  "a\\b",      "line\r\nend", "\n",       "x=y=z",     "[not a section]",
                                  ";comment",  "tab\there",  std::string("nul\0byte", 8), "\\s literal", "\xC3\xA9t\xC3\xA9"};
    IniDocument doc;
    for (std::size_t i = 0; i < std::size(values); ++i) doc.Set("Section", "Key" + std::to_string(i), values[i]);
    doc.Set("Section", "#hash key", "v");  // names that would read as a comment or a section
    doc.Set("Section", "[bracket]", "w");
    const IniDocument reread = IniDocument::Parse(doc.Serialize());
    for (std::size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(reread.Get("Section", "Key" + std::to_string(i)), values[i]);
    }
    EXPECT_EQ(reread.Get("Section", "#hash key"), "v");
    EXPECT_EQ(reread.Get("Section", "[bracket]"), "w");
}

TEST(IniDocument, NamesCompareWithoutRegardToCaseAndKeepTheirSpelling) {
    IniDocument doc;
    doc.Set("Options", "Lang", "2");
    // This overwrites the entry made above, so a single key is left, spelled Lang and holding 4.
    doc.Set("OPTIONS", "lang", "4");
    EXPECT_EQ(doc.Get("options", "LANG"), "4");
    EXPECT_EQ(doc.Keys("Options"), std::vector<std::string>{"Lang"});
    EXPECT_EQ(doc.Sections().size(), 1u);
}

TEST(IniDocument, KeepsLinesItDoesNotUnderstand) {
    const std::string text = "; a comment\n[Env]\nLeft=120\nthis is no entry\n\n[Other]\nX=1\n";
    IniDocument doc = IniDocument::Parse(text);
    doc.Set("Env", "Top", "45");
    const std::string out = doc.Serialize();
    EXPECT_NE(out.find("; a comment\n"), std::string::npos);
    EXPECT_NE(out.find("this is no entry\n"), std::string::npos);
    EXPECT_EQ(IniDocument::Parse(out).Get("Env", "Top"), "45");
    EXPECT_EQ(IniDocument::Parse(out).Get("Other", "X"), "1");
    // The new key lands inside its own section, not after the blank line that ends it.
    EXPECT_LT(out.find("Top=45"), out.find("[Other]"));
}

TEST(IniDocument, ATornOrGarbledTextNeverBreaksTheReader) {
    // The fixed seed makes a failure repeatable with the same build.
    std::mt19937 random(1234);
    const std::string good = "[A]\nKey=value\n[B]\nOther=thing\n";
    for (int round = 0; round < 2000; ++round) {
        // The + 1 lets the cut fall anywhere from 0 to the full length, so empty and undamaged
        // texts can occur too.
        std::string text = good.substr(0, random() % (good.size() + 1));  // torn at any byte
        const int noise = static_cast<int>(random() % 8);
        for (int i = 0; i < noise; ++i) text.insert(random() % (text.size() + 1), 1, static_cast<char>(random()));
        IniDocument doc = IniDocument::Parse(text);
        // What Parse salvages is left open; a key set afterwards has to survive the next round
        // trip.
        doc.Set("A", "Key", "new");
        EXPECT_EQ(IniDocument::Parse(doc.Serialize()).Get("A", "Key"), "new");
    }
}

TEST(IniDocument, RemovesKeysAndSections) {
    IniDocument doc = IniDocument::Parse("[A]\nx=1\ny=2\n[B]\nz=3\n");
    EXPECT_TRUE(doc.Remove("a", "X"));
    // The call above already took x away despite the other case, so false reports that nothing was
    // removed.
    EXPECT_FALSE(doc.Remove("A", "x"));
    EXPECT_EQ(doc.Get("A", "y"), "2");
    EXPECT_TRUE(doc.RemoveSection("b"));
    EXPECT_FALSE(doc.Get("B", "z"));
}

}  // namespace
