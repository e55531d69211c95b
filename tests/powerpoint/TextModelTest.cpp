// The content model: paragraph editing by code points, tags, shapes, groups, tables and places.
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "powerpoint/Place.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/TextModel.h"

using namespace powerpoint;

namespace {

RunFormat Bold() {
    RunFormat f;
    f.bold = true;
    return f;
}

// The runs hold 6, 4 and 5 code points and start at 0, 6 and 10, 15 in all. In UTF-8 the same text
// takes 19 bytes, because ö and ß need two each and … needs three, so an edit that counted bytes
// would miss the expected places.
Paragraph ThreeRuns() {
    Paragraph p;
    p.AddRun("Größe ");
    p.AddRun("fett", Bold());
    p.AddRun(" und…");
    return p;
}

// Shows run boundaries and boldness; no other format property appears in the result.
std::string Describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& r : runs) out += "[" + r.text + (r.format.bold ? "|b" : "") + "]";
    return out;
}

TEST(ParagraphTest, SliceAndReplaceCountCodePointsAndKeepFormatsOnBothSides) {
    struct Case {
        const char* name;
        std::size_t start, length;
        std::vector<TextRun> replacement;
        const char* expected;
    };
    // In "across runs", start 4 and length 4 remove "e " from the first run and "fe" from the bold
    // one, leaving "Größ" and "tt" in their own formats. A length past the end is cut to the text,
    // and a start equal to the length appends. Neighbours of equal format stay separate runs, as
    // "delete a run" shows.
    const std::vector<Case> cases = {
        {"inside one run", 1, 3, {{"XY", {}, nullptr}}, "[G][XY][e ][fett|b][ und…]"},
        {"across runs", 4, 4, {{"Z", Bold(), nullptr}}, "[Größ][Z|b][tt|b][ und…]"},
        {"whole paragraph", 0, 99, {{"neu", {}, nullptr}}, "[neu]"},
        {"insert at end", 15, 0, {{"!", {}, nullptr}}, "[Größe ][fett|b][ und…][!]"},
        {"delete a run", 6, 4, {}, "[Größe ][ und…]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Paragraph p = ThreeRuns();
        p.Replace(c.start, c.length, c.replacement);
        EXPECT_EQ(Describe(p.runs), c.expected);
    }
    const Paragraph p = ThreeRuns();
    EXPECT_EQ(p.Length(), 15u);
    // Code points 3 to 7: "ße " ends the first run and "fe" begins the bold one, so the slice
    // keeps two runs.
    EXPECT_EQ(Describe(p.Slice(3, 5)), "[ße ][fe|b]");
    EXPECT_TRUE(p.FormatAt(7).bold);
    EXPECT_FALSE(p.FormatAt(99).bold);  // past the end: the last run's format
}

TEST(ParagraphTest, BlankMeansOnlyWhiteSpaceIncludingLineBreaks) {
    Paragraph p;
    EXPECT_TRUE(p.IsBlank());
    p.AddRun(" \v\u00a0");
    EXPECT_TRUE(p.IsBlank());
    p.AddRun("x");
    EXPECT_FALSE(p.IsBlank());
}

TEST(TagsTest, NamesIgnoreCaseAndKeepTheirPlace) {
    Tags tags;
    tags.Add("first", "1");
    tags.Add("Second", "2");
    // The same name in other letters replaces the first entry where it stands, and the entry takes
    // the new spelling.
    tags.Add("FIRST", "one");
    ASSERT_EQ(tags.Count(), 2u);
    EXPECT_EQ(tags.Entries()[0], (std::pair<std::string, std::string>{"FIRST", "one"}));
    EXPECT_EQ(tags.Value("second"), "2");
    // A missing name gives an empty string, so Value alone cannot tell it from an empty tag.
    EXPECT_EQ(tags.Value("missing"), "");
    EXPECT_TRUE(tags.Delete("Second"));
    EXPECT_FALSE(tags.Delete("Second"));
}

TEST(ShapeTest, GroupsTablesAndTheDoNotTranslateMark) {
    Place slide(PlaceKind::Slide, 1);
    Shape& group = slide.AddShape(ShapeKind::Group, "Group 1");
    group.AddGroupItem(ShapeKind::Text, "Inner").Text()->AddParagraph("inside");
    Shape& table = slide.AddTable("Table 2", 2, 3);
    // Rows and columns count from 0, so in a table of 2 by 3 this is the last cell, and row 2
    // below is already outside.
    table.GetTable()->Cell(1, 2).text.AddParagraph("last cell");
    // The search by name goes down into groups.
    EXPECT_EQ(slide.FindShape("Inner")->Text()->Text(), "inside");
    EXPECT_EQ(table.GetTable()->Cell(1, 2).text.Text(), "last cell");
    EXPECT_FALSE(table.HasTextFrame());
    try {
        table.GetTable()->Cell(2, 0);
        FAIL() << "a cell outside the table";
    } catch (const automation::Error& e) {
        EXPECT_EQ(e.number(), 9);
    }
    // "Inner" is a text shape, and items can be added to groups only.
    EXPECT_THROW(slide.FindShape("Inner")->AddGroupItem(ShapeKind::Text, "x"), automation::Error);

    group.SetDoNotTranslate(true);
    EXPECT_TRUE(group.DoNotTranslate());
    EXPECT_EQ(group.GetTags().Value(kDoNotTranslateTag), "1");  // travels as a tag
    // Clearing the mark removes the tag instead of storing another value.
    group.SetDoNotTranslate(false);
    EXPECT_FALSE(group.GetTags().Has(kDoNotTranslateTag));
}

TEST(PresentationModelTest, SlidesNotesMastersAndColours) {
    auto presentation = automation::New<Presentation>(nullptr, "Presentation1");
    Slide& first = presentation->AddSlide();
    Slide& second = presentation->AddSlide();
    EXPECT_EQ(second.Number(), 2);
    EXPECT_EQ(first.NotesPage(), nullptr);
    EXPECT_EQ(first.AddNotesPage().Kind(), PlaceKind::NotesPage);
    // The notes page carries the number of its slide.
    EXPECT_EQ(first.NotesPage()->Number(), 1);
    EXPECT_EQ(presentation->Master(PlaceKind::TitleMaster), nullptr);
    presentation->AddMaster(PlaceKind::TitleMaster).AddTextBox("Title", {"Click to edit"});
    EXPECT_EQ(presentation->Master(PlaceKind::TitleMaster)->Shapes().size(), 1u);
    EXPECT_THROW(presentation->AddMaster(PlaceKind::Slide), automation::Error);

    presentation->SetColourScheme({Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(255, 0, 0)});
    // Scheme entries count from 0, so 2 is the red one, and red sits in the lowest byte of the
    // colour value.
    EXPECT_EQ(presentation->RgbOf(TextColour::FromScheme(2)), 0x0000FFu);
    // An index past the three entries gives 0 and raises nothing.
    EXPECT_EQ(presentation->RgbOf(TextColour::FromScheme(7)), 0u);
    EXPECT_EQ(presentation->RgbOf(TextColour::FromRgb(0x123456)), 0x123456u);
    EXPECT_THROW(presentation->SetColourScheme(std::vector<uint32_t>(17, 0)), automation::Error);
    EXPECT_EQ(presentation->FullName(), "Presentation1");
    EXPECT_EQ(presentation->Path(), "");
}

}  // namespace
