// How boxes lay out their text, read from decks: bullets and numbers with their indents, the
// direction of the text, a table's grid and its cells' boxes with their margins; and the labels
// of automatic numbering.
#include "powerpoint/BoxLayout.h"

#include <gtest/gtest.h>

#include "PptxTestSupport.h"
#include "powerpoint/pptx/AutoNumbers.h"

using namespace powerpoint;

namespace {

class BoxLayouts : public pptxtest::ProgramTest {
protected:
    // Opens the fixture on each call, so a test that needs several shapes keeps the returned
    // reference.
    Presentation& Deck() { return OpenFile(std::string(PPTX_FIXTURES) + "/overflow-layouts.pptx"); }
    // Looks at the place's top-level shapes only, not inside groups, and returns the first match.
    // It throws instead of returning null so that a missing shape fails the test with its name.
    static const Shape& Named(const Place& page, const std::string& name) {
        for (const auto& shape : page.Shapes())
            if (shape->Name() == name) return *shape;
        throw std::runtime_error("no shape " + name);
    }
};

TEST_F(BoxLayouts, BulletsNumbersAndIndentsComeFromEachParagraph) {
    const BoxLayout layout = BoxLayoutOf(Named(Deck().Slides()[6]->Content(), "Bulleted 1"));
    ASSERT_EQ(layout.paragraphs.size(), 4u);
    const ParagraphLayout& bullet = layout.paragraphs[0];
    EXPECT_DOUBLE_EQ(bullet.marginLeftPoints, 36);
    // A negative indent hangs the first line: it starts at 36 - 27 = 9 points, while later lines
    // start at 36.
    EXPECT_DOUBLE_EQ(bullet.indentPoints, -27);
    EXPECT_EQ(bullet.bullet.text, "\u2022");
    EXPECT_EQ(bullet.bullet.fontName, "DejaVu Sans");
    // Numbering starts where the file says and goes on through the paragraphs numbered alike.
    EXPECT_EQ(layout.paragraphs[1].bullet.text, "9.");
    EXPECT_EQ(layout.paragraphs[2].bullet.text, "10.");
    EXPECT_DOUBLE_EQ(layout.paragraphs[2].marginLeftPoints, 54);
    const ParagraphLayout& indented = layout.paragraphs[3];
    // No bullet here, and the positive indent pushes the first line in to 18 + 36 = 54 points.
    EXPECT_TRUE(indented.bullet.text.empty());
    EXPECT_DOUBLE_EQ(indented.marginLeftPoints, 18);
    EXPECT_DOUBLE_EQ(indented.indentPoints, 36);
}

TEST_F(BoxLayouts, TheTextsDirectionSaysHowItIsMeasured) {
    Presentation& deck = Deck();
    const struct {
        int slide;
        const char* shape;
        TextFlow flow;
    } cases[] = {{13, "Plain 1", TextFlow::Horizontal},   {13, "Rotated 1", TextFlow::Horizontal},
                 {13, "Stacked 1", TextFlow::Stacked},    {14, "Vertical 1", TextFlow::Vertical},
                 {15, "Vertical 2", TextFlow::Vertical},  {16, "Vertical 3", TextFlow::Vertical}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        // The table counts slides from 1 and Slides() from 0, so slide 13 is index 12. A rotated
        // shape still counts as horizontal, since only the text's own direction decides the flow.
        EXPECT_EQ(BoxLayoutOf(Named(deck.Slides()[static_cast<std::size_t>(c.slide - 1)]->Content(), c.shape)).flow, c.flow);
    }
    // A rotated shape keeps the place of its unrotated frame.
    const Shape& rotated = Named(deck.Slides()[12]->Content(), "Rotated 1");
    ASSERT_TRUE(rotated.Bounds());
    EXPECT_DOUBLE_EQ(rotated.Bounds()->width, 288);
    EXPECT_DOUBLE_EQ(rotated.Bounds()->height, 72);
}

TEST_F(BoxLayouts, ACellIsItsColumnByItsRowLessItsMargins) {
    const Shape& table = Named(Deck().Slides()[0]->Content(), "Table 1");
    const TableGrid grid = TableGridOf(table);
    EXPECT_EQ(grid.columnWidths, (std::vector<double>{144, 288}));
    EXPECT_EQ(grid.rowHeights, (std::vector<double>{28.8, 28.8}));
    // The lower-left cell states its margins; the others have the defaults.
    const std::optional<CellBox> lower = CellBoxOf(table, 1, 0);
    ASSERT_TRUE(lower);
    EXPECT_DOUBLE_EQ(lower->bounds.left, 72);
    EXPECT_DOUBLE_EQ(lower->bounds.top, 72 + 28.8);
    EXPECT_DOUBLE_EQ(lower->bounds.width, 144);
    EXPECT_DOUBLE_EQ(lower->bounds.height, 28.8);
    // Four different margins, so a mix-up of two sides would show.
    EXPECT_DOUBLE_EQ(lower->layout.insetLeft, 14.4);
    EXPECT_DOUBLE_EQ(lower->layout.insetRight, 10.8);
    EXPECT_DOUBLE_EQ(lower->layout.insetTop, 2.88);
    EXPECT_DOUBLE_EQ(lower->layout.insetBottom, 2.16);
    const std::optional<CellBox> right = CellBoxOf(table, 0, 1);
    ASSERT_TRUE(right);
    EXPECT_DOUBLE_EQ(right->bounds.left, 72 + 144);
    // The defaults are a tenth of an inch at the sides (7.2 points) and a twentieth at the top
    // (3.6).
    EXPECT_DOUBLE_EQ(right->layout.insetLeft, 7.2);
    EXPECT_DOUBLE_EQ(right->layout.insetTop, 3.6);
    // The table has rows 0 and 1, so row 2 gives no box rather than an error.
    EXPECT_FALSE(CellBoxOf(table, 2, 0));
}

TEST_F(BoxLayouts, ATableBuiltInMemoryDividesItsBoundsEvenly) {
    automation::Ref<Presentation> deck = automation::New<Presentation>(nullptr, "Presentation1");
    Shape& shape = deck->AddSlide().Content().AddTable("Table 1", 2, 4);
    // Left, top, width, height: 400 / 4 columns = 100 each and 100 / 2 rows = 50 each.
    shape.SetBounds({36, 36, 400, 100});
    const TableGrid grid = TableGridOf(shape);
    EXPECT_EQ(grid.columnWidths, (std::vector<double>{100, 100, 100, 100}));
    EXPECT_EQ(grid.rowHeights, (std::vector<double>{50, 50}));
    const std::optional<CellBox> cell = CellBoxOf(shape, 1, 2);
    ASSERT_TRUE(cell);
    // Column 2 starts at 36 + 2 * 100 = 236, and row 1 at 36 + 50 = 86.
    EXPECT_DOUBLE_EQ(cell->bounds.left, 236);
    EXPECT_DOUBLE_EQ(cell->bounds.top, 86);
    EXPECT_DOUBLE_EQ(cell->layout.insetLeft, 7.2);
}

TEST_F(BoxLayouts, AFilesBulletsStayWithinWhatTheFormatAllows) {
    // A first number far past the format's 32767 and a bullet of many characters, as a careless
    // or hostile writer might leave them: the number is capped and the bullet is one character.
    pptxtest::Parts parts = pptxtest::PlainDeck(1);
    std::string& slide = parts["ppt/slides/slide1.xml"];
    const std::string second = "<a:pPr lvl=\"1\"/>";
    ASSERT_NE(slide.find(second), std::string::npos);
    slide.replace(slide.find(second), second.size(),
                  "<a:pPr><a:buAutoNum type=\"romanUcPeriod\" startAt=\"2000000000\"/></a:pPr>");
    const std::string first = "<a:p><a:r>";
    // The search starts at the body placeholder's name so that the title's paragraph is not the
    // one changed.
    const std::size_t body = slide.find(first, slide.find("Content Placeholder 2"));
    // Must stop the test here: npos + 5 wraps round to 4, and the insert would quietly damage the
    // start of the part.
    ASSERT_NE(body, std::string::npos);
    // "<a:p>" is 5 characters long, so the properties land just inside the paragraph and before
    // its first run, where the format requires them.
    slide.insert(body + 5, "<a:pPr><a:buChar char=\"\u2022and more\"/></a:pPr>");
    Presentation& deck = Open(parts);
    const BoxLayout layout = BoxLayoutOf(*deck.Slides()[0]->Content().Shapes()[1]);
    ASSERT_EQ(layout.paragraphs.size(), 2u);
    EXPECT_EQ(layout.paragraphs[0].bullet.text, "\u2022");
    EXPECT_EQ(layout.paragraphs[1].bullet.text, pptx::AutoNumberLabel("romanUcPeriod", 32767));
}

TEST(AutoNumbers, LabelsFollowTheScheme) {
    // Past Z the letters are doubled, not counted on: 27 is AA and 28 is BB. Roman 1994 is m + cm
    // + xc + iv. The circled scheme comes out as plain digits with a period, and number 0 is
    // labelled as 1.
    const struct {
        const char* scheme;
        int number;
        const char* label;
    } cases[] = {{"arabicPeriod", 3, "3."},          {"arabicParenR", 12, "12)"},      {"arabicPlain", 7, "7"},
                 {"romanUcPeriod", 4, "IV."},        {"romanLcParenBoth", 1994, "(mcmxciv)"},
                 {"alphaLcParenR", 2, "b)"},         {"alphaUcPeriod", 28, "BB."},    {"circleNumDbPlain", 2, "2."},
                 {"arabicPeriod", 0, "1."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scheme) + " " + std::to_string(c.number));
        EXPECT_EQ(pptx::AutoNumberLabel(c.scheme, c.number), c.label);
    }
}

}  // namespace
