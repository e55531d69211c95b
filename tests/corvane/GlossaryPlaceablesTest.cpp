// Terms found in a segment and the placeables of a segment.
#include <gtest/gtest.h>

#include "automation/Utf8.h"
#include "corvane/Glossary.h"
#include "corvane/Placeables.h"

using namespace corvane;

namespace {

// The longest entry wins and uses up its words. "Translation Memory" matches as one term, so the
// separate entries for "translation" and "memory" give nothing there, and "Speicher" comes from
// the later, standing-alone "memory". Both entries for "file" are reported, in the order they were
// added.
TEST(GlossaryTest, WholeWordsCaseIgnoredLongestFirstInTextOrder) {
    Glossary glossary;
    glossary.Add({1, "memory", "Speicher", "noun", ""});
    glossary.Add({2, "translation memory", "Translation Memory", "noun", "keep in English"});
    glossary.Add({3, "translation", "Übersetzung", "noun", ""});
    glossary.Add({4, "file", "Datei", "", ""});
    glossary.Add({5, "file", "Akte", "", "legal"});
    const auto found = glossary.Find(Tokenize(std::string("Open the Translation Memory file; memory profiles stay.")));
    std::vector<std::string> targets;
    for (const FoundTerm& t : found) targets.push_back(t.term.target);
    EXPECT_EQ(targets, (std::vector<std::string>{"Translation Memory", "Datei", "Akte", "Speicher"}));
    // The offsets are half open and count from the start of the segment: "Open the " takes 9
    // characters and the term 18, so it covers 9 up to but not including 27.
    EXPECT_EQ(found[0].begin, 9u);
    EXPECT_EQ(found[0].end, 27u);
    EXPECT_TRUE(glossary.Find(Tokenize(std::string("profile files"))).empty());  // no part-word hits
}

TEST(PlaceablesTest, FindsEachKindInTextOrder) {
    struct Case {
        const char* text;
        std::vector<std::pair<PlaceableKind, std::string>> expected;
    };
    // The sentence's own full stop or comma stays out of a date or an address. Digits joined to
    // letters, as in "mp3", "3D" and "2nd", give nothing, and "99:99" is no possible time, so it
    // falls back to two numbers.
    const Case cases[] = {
        {"Call 1,234.50 or -7 now", {{PlaceableKind::Number, "1,234.50"}, {PlaceableKind::Number, "-7"}}},
        {"Due 2024-03-31, then 31.12.2024 at 14:30:05 or 9:15 pm.",
         {{PlaceableKind::Date, "2024-03-31"},
          {PlaceableKind::Date, "31.12.2024"},
          {PlaceableKind::Time, "14:30:05"},
          {PlaceableKind::Time, "9:15 pm"}}},
        {"See https://example.org/a?b=1. or www.example.com, mail info@example.org.",
         {{PlaceableKind::Url, "https://example.org/a?b=1"},
          {PlaceableKind::Url, "www.example.com"},
          {PlaceableKind::Email, "info@example.org"}}},
        {"mp3 files, 3D view, 2nd try, 99:99", {{PlaceableKind::Number, "99"}, {PlaceableKind::Number, "99"}}},
        {"nothing here", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<std::pair<PlaceableKind, std::string>> got;
        for (const Placeable& p : FindPlaceables(Segment::FromText(c.text))) got.emplace_back(p.kind, p.text);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(PlaceablesTest, InlineTagsStandWhereTheyAre) {
    // Tags take up no width in the offsets. "Press " fills 0 to 5, so the first tag stands at 6;
    // "OK" fills 6 and 7, so the closing tag stands at 8, and the digit follows the space at 9.
    Segment s;
    s.AppendText("Press ");
    s.AppendTag({TagKind::Begin, {{"i", "1"}}, "<b>"});
    s.AppendText("OK");
    s.AppendTag({TagKind::End, {{"i", "1"}}, "</b>"});
    s.AppendText(" 2 times");
    const auto found = FindPlaceables(s);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].kind, PlaceableKind::Tag);
    EXPECT_EQ(found[0].text, "<b>");
    EXPECT_EQ(found[0].begin, 6u);
    EXPECT_EQ(found[1].text, "</b>");
    EXPECT_EQ(found[1].begin, 8u);
    EXPECT_EQ(found[2].text, "2");
    EXPECT_EQ(found[2].begin, 9u);
}

}  // namespace
