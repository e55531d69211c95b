// Decks from other writers: what is read from them, and that saving them unchanged keeps every
// part as it was.
#include <gtest/gtest.h>

#include "PptxTestSupport.h"

using namespace powerpoint;

namespace {

// Opens two decks written by Pandoc and Impress and checks the model against what those files
// hold: run formats, hidden slides, notes and a table. Each test goes through OpenFile with a path
// built by Fixture from the PPTX_FIXTURES directory. The last test saves each deck to a copy in
// the test's own directory and compares the two packages part by part.
class Fixtures : public pptxtest::ProgramTest {
protected:
    static std::string Fixture(const std::string& name) { return std::string(PPTX_FIXTURES) + "/" + name; }
};

TEST_F(Fixtures, PandocDeck) {
    Presentation& deck = OpenFile(Fixture("pandoc-talk.pptx"));
    // ASSERT rather than EXPECT, since the indexing below would run past the end if a slide were
    // missing.
    ASSERT_EQ(deck.Slides().size(), 3u);
    const Place& title = deck.Slides()[0]->Content();
    // The title placeholder inherits its size from the master's title style, its colour is tx1.
    const RunFormat format = title.Shapes()[0]->Text()->paragraphs[0].runs[0].format;
    EXPECT_EQ(format.size, 33.0f);
    EXPECT_EQ(format.colour, TextColour::FromScheme(1));
    EXPECT_EQ(pptxtest::Texts(deck.Slides()[1]->Content()),
              (std::vector<std::string>{"Results", "Revenue grew strongly in the third quarter", "Costs stayed flat"}));
    const Paragraph& revenue = deck.Slides()[1]->Content().Shapes()[1]->Text()->paragraphs[0];
    // The bold and the italic word split the sentence into five runs, numbered from 0, so the
    // formatted ones are 1 and 3.
    ASSERT_EQ(revenue.runs.size(), 5u);
    EXPECT_TRUE(revenue.runs[1].format.bold);
    EXPECT_TRUE(revenue.runs[3].format.italic);
    ASSERT_NE(deck.Slides()[1]->NotesPage(), nullptr);
    EXPECT_EQ(pptxtest::Texts(*deck.Slides()[1]->NotesPage())[0], "Remember to thank the team.");
    const Table* table = deck.Slides()[2]->Content().Shapes()[1]->GetTable();
    ASSERT_NE(table, nullptr);
    // Rows and columns count from 0: this is the third row, second column.
    EXPECT_EQ(table->Cell(2, 1).text.Text(), "Ship version 2");
}

TEST_F(Fixtures, ImpressDeck) {
    Presentation& deck = OpenFile(Fixture("impress-talk.pptx"));
    ASSERT_EQ(deck.Slides().size(), 2u);
    EXPECT_TRUE(deck.Slides()[1]->Hidden());
    const Paragraph& point = deck.Slides()[0]->Content().Shapes()[1]->Text()->paragraphs[0];
    ASSERT_EQ(point.runs.size(), 3u);
    EXPECT_EQ(point.runs[1].text, "red bold");
    EXPECT_TRUE(point.runs[1].format.bold);
    EXPECT_EQ(point.runs[1].format.colour, TextColour::FromRgb(Rgb(0xC0, 0x00, 0x00)));
    EXPECT_EQ(point.runs[1].format.fontName, "DejaVu Sans");
    // Impress's "<footer>", "<date/time>" … on its masters are prompts, not text.
    EXPECT_TRUE(pptxtest::Texts(*deck.Master(PlaceKind::SlideMaster)).empty() ||
                pptxtest::Texts(*deck.Master(PlaceKind::SlideMaster)) == std::vector<std::string>{"‹#›"});
    for (const std::string& text : pptxtest::Texts(*deck.Master(PlaceKind::SlideMaster))) EXPECT_EQ(text.find('<'), std::string::npos);
}

TEST_F(Fixtures, SavingUnchangedKeepsEveryPart) {
    for (const char* name : {"pandoc-talk.pptx", "impress-talk.pptx", "layout-texts.pptx"}) {
        SCOPED_TRACE(name);
        Presentation& deck = OpenFile(Fixture(name));
        const std::string copy = dir().File(std::string("copy-") + name);
        deck.SaveAs(copy);
        EXPECT_EQ(pptxtest::Unzip(testsupport::ReadFile(copy)), pptxtest::Unzip(testsupport::ReadFile(Fixture(name))));
    }
}

// A slide or layout that hides master shapes (showMasterSp="0") is read as hiding them; the
// others show them, each resting on the layout and master the file links it to.
TEST_F(Fixtures, PagesThatHideMasterShapes) {
    pptxtest::Parts parts = pptxtest::Unzip(testsupport::ReadFile(Fixture("layout-texts.pptx")));
    auto hide = [&](const std::string& part, const std::string& element) {
        std::string& xml = parts.at(part);
        xml.replace(xml.find(element), element.size(), element + " showMasterSp=\"0\"");
    };
    hide("ppt/slides/slide2.xml", "<p:sld");
    hide("ppt/slideLayouts/slideLayout2.xml", "<p:sldLayout");
    Presentation& deck = Open(parts, "hidden.pptx");
    const Place& first = deck.Slides()[0]->Content();
    const Place& second = deck.Slides()[1]->Content();
    EXPECT_TRUE(first.ShowsBaseShapes());
    EXPECT_FALSE(second.ShowsBaseShapes());
    ASSERT_NE(first.BasePage(), nullptr);
    EXPECT_FALSE(first.BasePage()->ShowsBaseShapes());
    ASSERT_NE(second.BasePage(), nullptr);
    EXPECT_TRUE(second.BasePage()->ShowsBaseShapes());
    EXPECT_EQ(deck.Master(PlaceKind::TitleMaster)->BasePage(), deck.Master(PlaceKind::SlideMaster));
}

}  // namespace
