// Reading a deck into the object model: every place, the inherited formatting, groups, tables,
// charts, diagrams, fields, line breaks, scheme colours, tags, prompts and hidden slides.
#include <gtest/gtest.h>

#include "PptxTestSupport.h"

using namespace powerpoint;

namespace {

class DeckReading : public pptxtest::ProgramTest {
protected:
    DeckReading() : presentation_(Open(pptxtest::FullDeck())) {}
    Presentation& presentation_;
};

TEST_F(DeckReading, EveryPlaceIsRead) {
    ASSERT_EQ(presentation_.Slides().size(), 2u);
    ASSERT_NE(presentation_.Slides()[0]->NotesPage(), nullptr);
    EXPECT_EQ(presentation_.Slides()[1]->NotesPage(), nullptr);
    for (auto kind : {PlaceKind::SlideMaster, PlaceKind::TitleMaster, PlaceKind::NotesMaster, PlaceKind::HandoutMaster}) {
        EXPECT_NE(presentation_.Master(kind), nullptr) << static_cast<int>(kind);
    }
    EXPECT_EQ(PlaceDescription(presentation_.Slides()[0]->Content()), "slide 1");
    EXPECT_EQ(PlaceDescription(*presentation_.Slides()[0]->NotesPage()), "notes 1");
    EXPECT_EQ(PlaceDescription(*presentation_.Master(PlaceKind::SlideMaster)), "master");
    EXPECT_EQ(PlaceDescription(*presentation_.Master(PlaceKind::TitleMaster)), "layout Title Slide");
    EXPECT_EQ(PlaceDescription(*presentation_.Master(PlaceKind::NotesMaster)), "notes master");
    EXPECT_EQ(PlaceDescription(*presentation_.Master(PlaceKind::HandoutMaster)), "handout master");
}

// What a translator is offered, place by place: texts only, never object names, never the
// prompts of empty placeholders on masters and layouts; real master text (footers, headers,
// a layout's own text box) is offered.
TEST_F(DeckReading, TextsOfferedPerPlace) {
    const auto slide1 = pptxtest::Texts(presentation_.Slides()[0]->Content());
    EXPECT_EQ(slide1, (std::vector<std::string>{"Welcome", "Subtitle text", "Plain text joined\vafter break1", "ShadowedAccent", "In group",
                                                "Deep in group", "Cell A1", "Cell A2", "Cell B2", "Choice text"}));
    EXPECT_EQ(pptxtest::Texts(presentation_.Slides()[1]->Content()),
              (std::vector<std::string>{"Hidden slide title", "Sales by region", "Units", "", "Plan", "Build"}));
    EXPECT_EQ(pptxtest::Texts(*presentation_.Slides()[0]->NotesPage()), (std::vector<std::string>{"Speaker notes"}));
    EXPECT_EQ(pptxtest::Texts(*presentation_.Master(PlaceKind::SlideMaster)), (std::vector<std::string>{"Company Footer", "‹#›"}));
    EXPECT_EQ(pptxtest::Texts(*presentation_.Master(PlaceKind::TitleMaster)), (std::vector<std::string>{"Layout logo text"}));
    EXPECT_EQ(pptxtest::Texts(*presentation_.Master(PlaceKind::NotesMaster)), (std::vector<std::string>{"Notes header"}));
    EXPECT_EQ(pptxtest::Texts(*presentation_.Master(PlaceKind::HandoutMaster)), (std::vector<std::string>{"Handout header"}));
    // The master's title placeholder is still a shape of the master, with its name, but no text.
    const Shape* title = presentation_.Master(PlaceKind::SlideMaster)->Shapes()[0].get();
    EXPECT_EQ(title->Name(), "Title Placeholder 1");
    EXPECT_FALSE(title->HasTextFrame());
}

TEST_F(DeckReading, HiddenSlidesAreKeptAndMarked) {
    EXPECT_FALSE(presentation_.Slides()[0]->Hidden());
    EXPECT_TRUE(presentation_.Slides()[1]->Hidden());
}

// Placeholder -> layout -> master -> default text style, with the theme's fonts and the
// scheme colours through the colour map.
TEST_F(DeckReading, FormattingIsInherited) {
    Place& slide = presentation_.Slides()[0]->Content();
    const RunFormat title = slide.Shapes()[0]->Text()->paragraphs[0].runs[0].format;
    EXPECT_EQ(title.size, 44.0f);  // the master's title style
    EXPECT_EQ(title.fontName, "Major Sans");  // +mj-lt
    EXPECT_EQ(title.colour, TextColour::FromScheme(3));  // tx2
    EXPECT_EQ(presentation_.RgbOf(title.colour), Rgb(0x20, 0x20, 0x20));
    const RunFormat subtitle = slide.Shapes()[1]->Text()->paragraphs[0].runs[0].format;
    EXPECT_EQ(subtitle.size, 24.0f);  // the layout placeholder's list style
    EXPECT_EQ(subtitle.colour, TextColour::FromScheme(4));  // the master's body style: accent1
    const RunFormat box = slide.Shapes()[2]->Text()->paragraphs[0].runs[0].format;
    EXPECT_EQ(box.size, 18.0f);  // the presentation's default text style
    EXPECT_EQ(box.fontName, "Minor Serif");
    EXPECT_EQ(box.colour, TextColour::FromScheme(1));  // tx1
    // A shape drawn with a theme style: the style's major font and light colour.
    const RunFormat styled = slide.Shapes()[3]->GroupItems()[1]->GroupItems()[0]->Text()->paragraphs[0].runs[0].format;
    EXPECT_EQ(styled.fontName, "Major Sans");
    EXPECT_EQ(styled.colour, TextColour::FromScheme(0));  // lt1 is bg1 under the master's map
    // Notes take the notes master's style.
    EXPECT_EQ(presentation_.Slides()[0]->NotesPage()->Shapes()[1]->Text()->paragraphs[0].runs[0].format.size, 12.0f);
    // A slide's colour map override: tx1 is lt1 there.
    const RunFormat hidden = presentation_.Slides()[1]->Content().Shapes()[0]->Text()->paragraphs[0].runs[0].format;
    EXPECT_EQ(hidden.colour, TextColour::FromScheme(3));  // title style tx2 ...
    EXPECT_EQ(presentation_.ColourScheme().size(), 12u);
    EXPECT_EQ(presentation_.ColourScheme()[0], Rgb(0xFA, 0xFA, 0xFA));  // bg1 = lt1
    EXPECT_EQ(presentation_.ColourScheme()[1], Rgb(0x10, 0x10, 0x10));  // tx1 = dk1 (system colour)
    EXPECT_EQ(presentation_.BackgroundColour(), Rgb(0xE0, 0xE0, 0xE0));  // the master's bg2
}

TEST_F(DeckReading, RunsShadowsOffsetsAndModifiedColours) {
    const Paragraph& joined = presentation_.Slides()[0]->Content().Shapes()[2]->Text()->paragraphs[0];
    // Three runs that differ only in language and spelling marks, a break of the same look and
    // the text after it are one run; the slide-number field is a run of its own.
    ASSERT_EQ(joined.runs.size(), 2u);
    EXPECT_EQ(joined.runs[0].text, "Plain text joined\vafter break");
    EXPECT_EQ(joined.runs[1].text, "1");
    EXPECT_TRUE(IsFieldRun(joined.runs[1]));
    EXPECT_FALSE(IsFieldRun(joined.runs[0]));
    const Paragraph& styled = presentation_.Slides()[0]->Content().Shapes()[2]->Text()->paragraphs[1];
    ASSERT_EQ(styled.runs.size(), 2u);
    EXPECT_TRUE(styled.runs[0].format.shadow);
    EXPECT_FALSE(styled.runs[1].format.shadow);
    EXPECT_TRUE(styled.runs[1].format.italic);
    EXPECT_EQ(styled.runs[1].format.baselineOffset, 30);
    // accent2 (00C000) at half luminance is a fixed colour, not the scheme entry.
    EXPECT_EQ(styled.runs[1].format.colour, TextColour::FromRgb(Rgb(0x00, 0x60, 0x00)));
}

TEST_F(DeckReading, TablesChartsAndDiagrams) {
    Place& slide = presentation_.Slides()[0]->Content();
    const Table* table = slide.Shapes()[4]->GetTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Rows(), 2);
    EXPECT_EQ(table->Columns(), 2);
    EXPECT_EQ(table->Cell(1, 1).text.Text(), "Cell B2");
    EXPECT_FALSE(table->Cell(0, 1).text.HasText());  // merged into A1
    // The table's style: a bold header row in bg1 (lt1), other rows in tx1 (dk1).
    const RunFormat header = table->Cell(0, 0).text.paragraphs[0].runs[0].format;
    EXPECT_TRUE(header.bold);
    EXPECT_EQ(header.colour, TextColour::FromScheme(0));
    const RunFormat body = table->Cell(1, 0).text.paragraphs[0].runs[0].format;
    EXPECT_FALSE(body.bold);
    EXPECT_EQ(body.colour, TextColour::FromScheme(1));
    Place& hidden = presentation_.Slides()[1]->Content();
    const Shape& chart = *hidden.Shapes()[1];
    EXPECT_EQ(chart.Kind(), ShapeKind::Group);
    EXPECT_EQ(chart.Name(), "Chart 2");
    // The title's paragraph states its size and weight in its own defaults, as charts do.
    const RunFormat chartTitle = chart.GroupItems()[0]->Text()->paragraphs[0].runs[0].format;
    EXPECT_EQ(chartTitle.size, 14.0f);
    EXPECT_TRUE(chartTitle.bold);
    EXPECT_EQ(chart.GroupItems()[1]->Text()->paragraphs[0].runs[0].format.size, 10.0f);
    EXPECT_EQ(hidden.Shapes()[2]->GroupItems().size(), 3u);  // the diagram's document point and two nodes
}

// A chart or diagram part is one shape's text: a second shape that names the same part (a
// broken or hostile file) shows none of it, so the text is read once and written in one place.
TEST_F(DeckReading, AChartOrDiagramNamedTwiceGivesItsTextOnce) {
    pptxtest::Parts parts = pptxtest::FullDeck();
    std::string& slide = parts["ppt/slides/slide2.xml"];
    const std::size_t from = slide.find("<p:graphicFrame>"), to = slide.rfind("</p:graphicFrame>") + std::string("</p:graphicFrame>").size();
    const std::string frames = slide.substr(from, to - from);  // the chart's and the diagram's
    for (int copy = 0; copy < 50; ++copy) slide.insert(slide.find("</p:spTree>"), frames);
    Presentation& twice = Open(parts, "twice.pptx");
    Place& hidden = twice.Slides()[1]->Content();
    EXPECT_EQ(hidden.Shapes().size(), 103u);
    EXPECT_EQ(pptxtest::Texts(hidden), (std::vector<std::string>{"Hidden slide title", "Sales by region", "Units", "", "Plan", "Build"}));
}

TEST_F(DeckReading, TagsOfShapesAndSlides) {
    EXPECT_EQ(presentation_.Slides()[0]->Content().Shapes()[2]->GetTags().Value("CUSTOMER"), "kept & read");
    EXPECT_EQ(presentation_.Slides()[0]->GetTags().Value("SLIDETAG"), "1");
}

}  // namespace

namespace {

// Replaces the first `<p:spPr/>` after `after` in a part with a transform (EMU).
void PlaceShape(pptxtest::Parts& parts, const std::string& part, const std::string& after, const std::string& transform) {
    std::string& xml = parts.at(part);
    const std::size_t at = xml.find("<p:spPr/>", xml.find(after));
    ASSERT_NE(at, std::string::npos) << after;
    xml.replace(at, std::string("<p:spPr/>").size(), "<p:spPr>" + transform + "</p:spPr>");
}

std::string Transform(const char* offsetTag, long x, long y, const char* extentTag, long cx, long cy) {
    return std::string("<a:") + offsetTag + " x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/><a:" +
           extentTag + " cx=\"" + std::to_string(cx) + "\" cy=\"" + std::to_string(cy) + "\"/>";
}

class DeckPlaces : public pptxtest::ProgramTest {};

// Shapes carry their place in points: their own transform, or for a placeholder without one its
// layout's; the slide's size comes from the presentation (12192000 × 6858000 EMU).
TEST_F(DeckPlaces, ShapesCarryTheirPlaceInPoints) {
    pptxtest::Parts parts = pptxtest::PlainDeck(1);
    PlaceShape(parts, "ppt/slides/slide1.xml", "Content Placeholder 2",
               "<a:xfrm>" + Transform("off", 127000, 254000, "ext", 1270000, 635000) + "</a:xfrm>");
    PlaceShape(parts, "ppt/slideLayouts/slideLayout2.xml", "Title 1",
               "<a:xfrm>" + Transform("off", 12700, 25400, "ext", 127000, 63500) + "</a:xfrm>");
    Presentation& presentation = Open(parts);
    EXPECT_DOUBLE_EQ(presentation.SlideWidth(), 960);
    EXPECT_DOUBLE_EQ(presentation.SlideHeight(), 540);
    const Place& slide = presentation.Slides()[0]->Content();
    struct Expected {
        const char* shape;
        double left, top, width, height;
    };
    for (const Expected& e : {Expected{"Content Placeholder 2", 10, 20, 100, 50}, Expected{"Title 1", 1, 2, 10, 5}}) {
        SCOPED_TRACE(e.shape);
        const Shape* shape = const_cast<Place&>(slide).FindShape(e.shape);
        ASSERT_NE(shape, nullptr);
        ASSERT_TRUE(shape->Bounds().has_value());
        EXPECT_DOUBLE_EQ(shape->Bounds()->left, e.left);
        EXPECT_DOUBLE_EQ(shape->Bounds()->top, e.top);
        EXPECT_DOUBLE_EQ(shape->Bounds()->width, e.width);
        EXPECT_DOUBLE_EQ(shape->Bounds()->height, e.height);
    }
}

// A group's children are placed through the group's child coordinates: here the children's
// space is twice the group's size, so every child lands at half its size and offset.
TEST_F(DeckPlaces, GroupChildrenAreMappedThroughTheGroupsCoordinates) {
    pptxtest::Parts parts = pptxtest::FullDeck();
    std::string& slide = parts.at("ppt/slides/slide1.xml");
    const std::string group = "<p:cNvPr id=\"5\" name=\"Group 4\"/><p:cNvGrpSpPr/><p:nvPr/></p:nvGrpSpPr><p:grpSpPr/>";
    const std::size_t at = slide.find(group);
    ASSERT_NE(at, std::string::npos);
    slide.replace(at + group.size() - std::string("<p:grpSpPr/>").size(), std::string("<p:grpSpPr/>").size(),
                  "<p:grpSpPr><a:xfrm>" + Transform("off", 127000, 127000, "ext", 254000, 254000) +
                      Transform("chOff", 0, 0, "chExt", 508000, 508000) + "</a:xfrm></p:grpSpPr>");
    PlaceShape(parts, "ppt/slides/slide1.xml", "Oval 5", "<a:xfrm>" + Transform("off", 254000, 127000, "ext", 254000, 127000) + "</a:xfrm>");
    Presentation& presentation = Open(parts);
    const Shape* oval = presentation.Slides()[0]->Content().FindShape("Oval 5");
    ASSERT_NE(oval, nullptr);
    ASSERT_TRUE(oval->Bounds().has_value());
    EXPECT_DOUBLE_EQ(oval->Bounds()->left, 20);  // 10 + 20 / 2
    EXPECT_DOUBLE_EQ(oval->Bounds()->top, 15);   // 10 + 10 / 2
    EXPECT_DOUBLE_EQ(oval->Bounds()->width, 10);
    EXPECT_DOUBLE_EQ(oval->Bounds()->height, 5);
}

}  // namespace

namespace {

class LineBreaks : public pptxtest::ProgramTest {};

// A line break's own properties show nothing: a break coloured otherwise than the text around
// it (as LibreOffice writes them) does not cut the paragraph's run.
TEST_F(LineBreaks, ABreakGoesWithTheTextBeforeIt) {
    pptxtest::Parts parts = pptxtest::PlainDeck(1);
    std::string& slide = parts.at("ppt/slides/slide1.xml");
    const std::string title = "<a:t>Slide title 1</a:t></a:r>";
    const std::size_t at = slide.find(title);
    ASSERT_NE(at, std::string::npos);
    slide.insert(at + title.size(),
                 "<a:br><a:rPr lang=\"en-US\"><a:solidFill><a:schemeClr val=\"accent1\"/></a:solidFill></a:rPr></a:br>"
                 "<a:r><a:rPr lang=\"en-US\"/><a:t>second line</a:t></a:r>");
    Presentation& presentation = Open(parts);
    const Paragraph& paragraph = presentation.Slides()[0]->Content().FindShape("Title 1")->Text()->paragraphs[0];
    ASSERT_EQ(paragraph.runs.size(), 1u);
    EXPECT_EQ(paragraph.runs[0].text, "Slide title 1\vsecond line");
}

}  // namespace
