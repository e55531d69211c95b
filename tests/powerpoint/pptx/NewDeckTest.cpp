// Pages and shapes that no file held: a presentation made in the program and saved as .pptx,
// and shapes and slides added to a deck that was read.
#include <gtest/gtest.h>

#include "PptxTestSupport.h"

using namespace powerpoint;

namespace {

class NewDeck : public pptxtest::ProgramTest {
protected:
    // Two slides: a text box and a table on the first, a group with a text box on the second.
    static void Fill(Presentation& presentation) {
        Slide& first = presentation.AddSlide();
        RunFormat bold;
        bold.bold = true;
        bold.size = 32;
        first.Content().AddTextBox("Title box", {"New deck", "Second line"}, bold).SetBounds({72, 36, 288, 54});
        Shape& table = first.Content().AddTable("Table", 2, 2);
        table.GetTable()->Cell(1, 1).text.AddParagraph("Cell & more", {});
        table.GetTags().Add("PELORIN_DNT", "1");
        first.AddNotesPage().AddTextBox("Notes", {"Speaker notes here"});
        Slide& second = presentation.AddSlide();
        second.SetHidden(true);
        Shape& group = second.Content().AddShape(ShapeKind::Group, "Group");
        group.AddGroupItem(ShapeKind::Text, "Inner").Text()->AddParagraph("Inside a <group>", {});
    }
};

TEST_F(NewDeck, APresentationMadeInTheProgramSavesAsPptx) {
    Presentation& made = app_->GetPresentations().Add(false);
    Fill(made);
    const std::string path = dir().File("made.pptx");
    made.SaveAs(path);
    made.Save();  // a second save finds what the first one made
    Presentation& read = OpenFile(path);
    ASSERT_EQ(read.Slides().size(), 2u);
    EXPECT_EQ(pptxtest::Texts(read.Slides()[0]->Content()), (std::vector<std::string>{"New deck", "Second line", "Cell & more"}));
    const RunFormat format = read.Slides()[0]->Content().Shapes()[0]->Text()->paragraphs[0].runs[0].format;
    EXPECT_TRUE(format.bold);
    EXPECT_EQ(format.size, 32.0f);
    EXPECT_EQ(read.Slides()[0]->Content().Shapes()[1]->GetTags().Value("PELORIN_DNT"), "1");
    // A new shape stands where the model puts it (points on the page).
    ASSERT_TRUE(read.Slides()[0]->Content().Shapes()[0]->Bounds().has_value());
    const ShapeBounds bounds = *read.Slides()[0]->Content().Shapes()[0]->Bounds();
    EXPECT_DOUBLE_EQ(bounds.left, 72);
    EXPECT_DOUBLE_EQ(bounds.top, 36);
    EXPECT_DOUBLE_EQ(bounds.width, 288);
    EXPECT_DOUBLE_EQ(bounds.height, 54);
    EXPECT_TRUE(read.Slides()[1]->Hidden());
    EXPECT_EQ(pptxtest::Texts(read.Slides()[1]->Content()), (std::vector<std::string>{"Inside a <group>"}));
    ASSERT_NE(read.Slides()[0]->NotesPage(), nullptr);
    EXPECT_EQ(pptxtest::Texts(*read.Slides()[0]->NotesPage()), (std::vector<std::string>{"Speaker notes here"}));
    EXPECT_EQ(read.Slides()[1]->Content().Shapes()[0]->GroupItems()[0]->Name(), "Inner");
}

TEST_F(NewDeck, ShapesAndSlidesAddedToAReadDeck) {
    Presentation& deck = Open(pptxtest::FullDeck());
    deck.Slides()[0]->Content().AddTextBox("Added box", {"Added text"});
    deck.Slides()[0]->Content().Shapes()[3]->AddGroupItem(ShapeKind::Text, "Added in group").Text()->AddParagraph("Grouped", {});
    deck.AddSlide().Content().AddTextBox("Third", {"Third slide"});
    deck.Slides()[1]->AddNotesPage().AddTextBox("Notes", {"New notes"});
    deck.Save();
    deck.Close();
    Presentation& read = OpenFile(dir().File("deck.pptx"));
    ASSERT_EQ(read.Slides().size(), 3u);
    const auto texts = pptxtest::Texts(read.Slides()[0]->Content());
    EXPECT_EQ(texts.back(), "Added text");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Grouped"), texts.end());
    EXPECT_EQ(pptxtest::Texts(read.Slides()[2]->Content()), (std::vector<std::string>{"Third slide"}));
    ASSERT_NE(read.Slides()[1]->NotesPage(), nullptr);
    EXPECT_EQ(pptxtest::Texts(*read.Slides()[1]->NotesPage()), (std::vector<std::string>{"New notes"}));
    // New shapes get ids of their own.
    EXPECT_GT(read.Slides()[0]->Content().Shapes().back()->Id(), 9);
}

}  // namespace

namespace {

class RemovedFromModel : public pptxtest::ProgramTest {};

// Slides and shapes the model no longer holds leave the file; slides take the model's order.
TEST_F(RemovedFromModel, SlidesAndShapesLeaveTheFile) {
    Presentation& deck = Open(pptxtest::FullDeck());
    auto& shapes = deck.Slides()[0]->Content().Shapes();
    shapes.erase(shapes.begin() + 3);  // the group
    std::swap(deck.Slides()[0], deck.Slides()[1]);
    deck.Save();
    deck.Close();
    Presentation& swapped = OpenFile(dir().File("deck.pptx"));
    ASSERT_EQ(swapped.Slides().size(), 2u);
    EXPECT_TRUE(swapped.Slides()[0]->Hidden());
    const auto texts = pptxtest::Texts(swapped.Slides()[1]->Content());
    EXPECT_EQ(texts.front(), "Welcome");
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "In group"), texts.end());
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "Deep in group"), texts.end());

    swapped.Slides().erase(swapped.Slides().begin() + 1);  // the slide with the notes page
    swapped.Save();
    swapped.Close();
    const pptxtest::Parts parts = pptxtest::Unzip(testsupport::ReadFile(dir().File("deck.pptx")));
    EXPECT_EQ(parts.count("ppt/slides/slide1.xml"), 0u);
    EXPECT_EQ(parts.count("ppt/notesSlides/notesSlide1.xml"), 0u);
    EXPECT_EQ(parts.at("[Content_Types].xml").find("/ppt/slides/slide1.xml"), std::string::npos);
    // What only that slide used goes with it; what others use, or what nothing named before,
    // stays.
    EXPECT_EQ(parts.count("ppt/media/image1.png"), 0u);
    EXPECT_EQ(parts.count("ppt/tags/tag1.xml"), 0u);
    EXPECT_EQ(parts.count("ppt/notesMasters/notesMaster1.xml"), 1u);
    EXPECT_EQ(parts.count("ppt/slideLayouts/slideLayout1.xml"), 1u);
    EXPECT_EQ(parts.count("ppt/comments/comment1.xml"), 1u);
    Presentation& left = OpenFile(dir().File("deck.pptx"));
    ASSERT_EQ(left.Slides().size(), 1u);
    EXPECT_EQ(pptxtest::Texts(left.Slides()[0]->Content()).front(), "Hidden slide title");
}

}  // namespace
