// Writing a deck back: only changed paragraphs are rewritten, every other part and element stays
// as it was, and what the model holds reads back the same.
#include <gtest/gtest.h>

#include <filesystem>

#include "PptxTestSupport.h"
#include "automation/Error.h"

using namespace powerpoint;

namespace {

// Each test starts from its own copy of one full deck on disk, opened in the program, changes the
// model in memory, then saves, closes and opens it again. It checks the reread model and, by
// unzipping the file, the XML parts themselves, so a value that reads back correctly but is
// written in the wrong place still shows. The fixture's three fields tie this together: the parts
// as first written, the path of the file, and the presentation currently open from that path.
class DeckWriting : public pptxtest::ProgramTest {
protected:
    // Members are initialised in the order they are declared, not the order listed here, so
    // original_, path_ and presentation_ must keep that order: each is built from the one before
    // it.
    DeckWriting() : original_(pptxtest::FullDeck()), path_(Write(original_)), presentation_(&OpenFile(path_)) {}

    // Saves, closes and opens the file again.
    Presentation& SaveAndReopen() {
        // References into the model taken before this call belong to the closed presentation.
        // Tests fetch shapes and paragraphs again afterwards, through Slide1() or presentation_,
        // which by then points at the reopened file.
        presentation_->Save();
        presentation_->Close();
        presentation_ = &OpenFile(path_);
        return *presentation_;
    }
    // Reads the file anew on each call, so it shows the last save and not what the model holds in
    // memory.
    pptxtest::Parts Saved() const { return pptxtest::Unzip(testsupport::ReadFile(path_)); }
    Place& Slide1() { return presentation_->Slides()[0]->Content(); }

    pptxtest::Parts original_;
    std::string path_;
    Presentation* presentation_;
};

TEST_F(DeckWriting, SavingUnchangedKeepsEveryPart) {
    SaveAndReopen();
    // The unzipped parts are compared, by name and content, and not the bytes of the archive.
    EXPECT_EQ(Saved(), original_);
}

TEST_F(DeckWriting, OnlyTheChangedParagraphIsRewritten) {
    Paragraph& subtitle = Slide1().Shapes()[1]->Text()->paragraphs[0];
    subtitle.runs[0].text = "Untertitel";
    SaveAndReopen();
    EXPECT_EQ(Slide1().Shapes()[1]->Text()->paragraphs[0].Text(), "Untertitel");
    const pptxtest::Parts saved = Saved();
    for (const auto& [name, content] : original_) {
        // Slide 1 holds the edited paragraph, so it is the one part allowed to differ. For the
        // others, at() throws when a part has gone missing, which fails the test as a changed
        // content would.
        if (name == "ppt/slides/slide1.xml") continue;
        EXPECT_EQ(saved.at(name), content) << name;
    }
    const std::string& slide = saved.at("ppt/slides/slide1.xml");
    // The other paragraphs, unknown elements and extensions are there as they were written.
    for (const char* kept : {"<a:r><a:rPr lang=\"de-DE\" err=\"1\"/><a:t>text</a:t></a:r>", "<p:custDataLst><p:tags r:id=\"rId5\"/></p:custDataLst>",
                             "<p:ext uri=\"{D42A27DB-BD31-4B8C-83A1-F6EECF244321}\"/>", "<a:fontRef idx=\"major\">"}) {
        EXPECT_NE(slide.find(kept), std::string::npos) << kept;
    }
    EXPECT_EQ(slide.find("Subtitle text"), std::string::npos);
}

// Each property set in the model reads back from the file the same, for a placeholder run
// that inherits everything.
TEST_F(DeckWriting, RunFormattingRoundTrips) {
    // The name of each entry serves three times: as the text of its run, as the expected text
    // after reading, and as the trace that tells which property failed.
    const std::vector<std::pair<std::string, std::function<void(RunFormat&)>>> changes = {
        {"bold", [](RunFormat& f) { f.bold = true; }},
        {"italic", [](RunFormat& f) { f.italic = true; }},
        {"underline", [](RunFormat& f) { f.underline = true; }},
        {"size", [](RunFormat& f) { f.size = 31.5f; }},
        {"font", [](RunFormat& f) { f.fontName = "Liberation Mono"; }},
        {"superscript", [](RunFormat& f) { f.baselineOffset = 30; }},
        {"subscript", [](RunFormat& f) { f.baselineOffset = -25; }},
        {"shadow", [](RunFormat& f) { f.shadow = true; }},
        {"emboss", [](RunFormat& f) { f.emboss = true; }},
        {"scheme colour", [](RunFormat& f) { f.colour = TextColour::FromScheme(6); }},
        {"fixed colour", [](RunFormat& f) { f.colour = TextColour::FromRgb(Rgb(0x12, 0x34, 0x56)); }},
        {"strikethrough", [](RunFormat& f) { f.strike = Strike::Single; }},
        {"double strikethrough", [](RunFormat& f) { f.strike = Strike::Double; }},
        {"small capitals", [](RunFormat& f) { f.capitals = Capitals::Small; }},
        {"all capitals", [](RunFormat& f) { f.capitals = Capitals::All; }},
        {"spacing", [](RunFormat& f) { f.spacing = 300; }},
        {"kerning", [](RunFormat& f) { f.kerning = 1200; }},
        {"highlight", [](RunFormat& f) { f.highlighted = true; f.highlight = Rgb(0xFF, 0xFF, 0x00); }},
        {"language", [](RunFormat& f) { f.language = "fr-FR"; }},
        {"web link", [](RunFormat& f) { f.link = {"https://example.com/a?b=c&d", true, "", "Example & more"}; }},
        {"slide link", [](RunFormat& f) { f.link = {"/ppt/slides/slide2.xml", false, "ppaction://hlinksldjump", ""}; }},
        {"action link", [](RunFormat& f) { f.link = {"", true, "ppaction://hlinkshowjump?jump=nextslide", ""}; }},
        {"mouse-over link", [](RunFormat& f) { f.hover = {"mailto:someone@example.com", true, "", "Write"}; }},
    };
    Paragraph& paragraph = Slide1().Shapes()[0]->Text()->paragraphs[0];
    // A copy, not a reference, because clearing the runs on the next line destroys the run it
    // comes from.
    const RunFormat base = paragraph.runs[0].format;
    paragraph.runs.clear();
    std::vector<RunFormat> formats;
    // Each run differs from the base by one entry's change, so a mismatch points to that property
    // alone. The formats are kept in the same order as the runs for comparison by index later.
    for (const auto& [name, change] : changes) {
        RunFormat format = base;
        change(format);
        formats.push_back(format);
        paragraph.runs.push_back(TextRun{name + " ", format, nullptr});
    }
    // The last run has the untouched base format. It shows that nothing set on the run before it,
    // here the mouse-over link, carries over.
    paragraph.runs.push_back(TextRun{"plain", base, nullptr});
    SaveAndReopen();
    const Paragraph& read = Slide1().Shapes()[0]->Text()->paragraphs[0];
    // With 23 changes, 24 runs are expected. This has to be an ASSERT, because the loop below
    // indexes the runs that were read and would run past the end if there were fewer.
    ASSERT_EQ(read.runs.size(), changes.size() + 1);
    for (std::size_t i = 0; i < changes.size(); ++i) {
        SCOPED_TRACE(changes[i].first);
        EXPECT_EQ(read.runs[i].text, changes[i].first + " ");
        EXPECT_EQ(read.runs[i].format, formats[i]);
    }
    EXPECT_EQ(read.runs.back().format, base);
    // A new link's address is a new relationship of the slide, outside the package.
    const std::string rels = Saved().at("ppt/slides/_rels/slide1.xml.rels");
    // The ampersand in the address has to be escaped inside the attribute, so "c&d" in the model
    // is "c&amp;d" in the file.
    EXPECT_NE(rels.find("Target=\"https://example.com/a?b=c&amp;d\" TargetMode=\"External\""), std::string::npos) << rels;
    // Emboss is kept under our own extension, which other programs skip.
    EXPECT_NE(Saved().at("ppt/slides/slide1.xml").find("<pel:emboss xmlns:pel=\"urn:pelorin:drawingml:text:2026\" val=\"1\"/>"), std::string::npos);
}

// A control character in new text does not make the part unreadable.
TEST_F(DeckWriting, ControlCharactersAreLeftOut) {
    // XML 1.0 forbids the characters 07 and 0C but allows the tab, so only the first two
    // disappear. The space after each hex escape also ends it: without one, the "fee" of "feed"
    // would be read as more hex digits.
    Slide1().Shapes()[1]->Text()->paragraphs[0].runs[0].text = std::string("Bell\x07 and form\x0C feed\ttab");
    SaveAndReopen();
    EXPECT_EQ(Slide1().Shapes()[1]->Text()->Text(), "Bell and form feed\ttab");
}

TEST_F(DeckWriting, ParagraphDirectionIsWrittenAndTakenAway) {
    Slide1().Shapes()[1]->Text()->paragraphs[0].rightToLeft = true;
    SaveAndReopen();
    EXPECT_TRUE(Slide1().Shapes()[1]->Text()->paragraphs[0].rightToLeft);
    EXPECT_NE(Saved().at("ppt/slides/slide1.xml").find("rtl=\"1\""), std::string::npos);
    // This second round starts from a file that already says rtl="1", so setting false has to undo
    // something written and not merely leave it out.
    Slide1().Shapes()[1]->Text()->paragraphs[0].rightToLeft = false;
    SaveAndReopen();
    EXPECT_FALSE(Slide1().Shapes()[1]->Text()->paragraphs[0].rightToLeft);
}

TEST_F(DeckWriting, ShadowCanBeTakenAway) {
    Paragraph& styled = Slide1().Shapes()[2]->Text()->paragraphs[1];
    styled.runs[0].format.shadow = false;
    SaveAndReopen();
    EXPECT_FALSE(Slide1().Shapes()[2]->Text()->paragraphs[1].runs[0].format.shadow);
}

// A field stays a field when the paragraph is written from new runs: where the new text shows
// the field's text, that text is the field again.
TEST_F(DeckWriting, FieldsAndBreaksSurviveNewText) {
    Paragraph& paragraph = Slide1().Shapes()[2]->Text()->paragraphs[0];
    const RunFormat format = paragraph.runs[0].format;
    // One plain run replaces all the old ones. The reader returns three: the "1" that matches the
    // field's text becomes a run of its own, with "Neuer Text\vSeite " before it and " von" after
    // it. The vertical tab stands for a line break and stays inside the run's text, while the file
    // holds it as a:br.
    paragraph.runs = {TextRun{"Neuer Text\vSeite 1 von", format, nullptr}};
    SaveAndReopen();
    const Paragraph& read = Slide1().Shapes()[2]->Text()->paragraphs[0];
    ASSERT_EQ(read.runs.size(), 3u);
    EXPECT_EQ(read.runs[0].text, "Neuer Text\vSeite ");
    EXPECT_EQ(read.runs[1].text, "1");
    EXPECT_EQ(read.runs[2].text, " von");
    const std::string slide = Saved().at("ppt/slides/slide1.xml");
    EXPECT_NE(slide.find("<a:fld id=\"{AAAAAAAA-2222-3333-4444-555555555555}\" type=\"slidenum\">"), std::string::npos);
    EXPECT_NE(slide.find("<a:br>"), std::string::npos);
}

TEST_F(DeckWriting, ParagraphsAddedAndRemoved) {
    TextFrame& subtitle = *Slide1().Shapes()[1]->Text();
    subtitle.AddParagraph("Second", subtitle.paragraphs[0].runs[0].format);
    subtitle.AddParagraph("Third", subtitle.paragraphs[0].runs[0].format);
    TextFrame& box = *Slide1().Shapes()[2]->Text();
    box.paragraphs.pop_back();
    SaveAndReopen();
    EXPECT_EQ(pptxtest::Texts(Slide1())[1], "Subtitle text");
    // A text frame joins its paragraphs with a carriage return, so this one string checks the
    // number, order and text of all three.
    EXPECT_EQ(Slide1().Shapes()[1]->Text()->Text(), "Subtitle text\rSecond\rThird");
    EXPECT_EQ(Slide1().Shapes()[2]->Text()->paragraphs.size(), 1u);
}

TEST_F(DeckWriting, TagsAreCustomerData) {
    // The angle brackets and the ampersand would break the XML if written raw, so the value proves
    // both the escaping and its reversal.
    Slide1().Shapes()[1]->GetTags().Add("PELORIN_SOURCE", "Subtitle <text> & more");
    Slide1().Shapes()[2]->GetTags().Add("CUSTOMER", "changed");
    presentation_->GetTags().Add("PELORIN_LAST", "3");
    presentation_->Slides()[1]->GetTags().Add("DONE", "1");
    SaveAndReopen();
    EXPECT_EQ(Slide1().Shapes()[1]->GetTags().Value("PELORIN_SOURCE"), "Subtitle <text> & more");
    EXPECT_EQ(Slide1().Shapes()[2]->GetTags().Value("CUSTOMER"), "changed");
    EXPECT_EQ(presentation_->GetTags().Value("PELORIN_LAST"), "3");
    EXPECT_EQ(presentation_->Slides()[1]->GetTags().Value("DONE"), "1");
    const pptxtest::Parts saved = Saved();
    EXPECT_NE(saved.at("[Content_Types].xml").find("application/vnd.openxmlformats-officedocument.presentationml.tags+xml"), std::string::npos);
    // The new customer data stands after the placeholder, as the schema orders it.
    const std::string& slide = saved.at("ppt/slides/slide1.xml");
    EXPECT_NE(slide.find("<p:ph type=\"subTitle\" idx=\"1\"/><p:custDataLst><p:tags r:id=\"rId8\"/></p:custDataLst>"), std::string::npos);
    // count() gives 0 or 1 for each name, so the sum is 3 only if every one of the three parts
    // exists.
    EXPECT_EQ(saved.count("ppt/tags/tag3.xml") + saved.count("ppt/tags/tag4.xml") + saved.count("ppt/tags/tag5.xml"), 3u);
}

TEST_F(DeckWriting, HiddenMarkIsWritten) {
    presentation_->Slides()[0]->SetHidden(true);
    presentation_->Slides()[1]->SetHidden(false);
    SaveAndReopen();
    EXPECT_TRUE(presentation_->Slides()[0]->Hidden());
    EXPECT_FALSE(presentation_->Slides()[1]->Hidden());
}

// The diagram's drawing shows the new text too, with its own fitted size.
TEST_F(DeckWriting, DiagramDrawingKeptInStep) {
    Shape& diagram = *presentation_->Slides()[1]->Content().Shapes()[2];
    Paragraph& plan = diagram.GroupItems()[1]->Text()->paragraphs[0];
    plan.runs[0].text = "Planen";
    plan.runs[0].format.bold = true;
    SaveAndReopen();
    EXPECT_EQ(presentation_->Slides()[1]->Content().Shapes()[2]->GroupItems()[1]->Text()->Text(), "Planen");
    const std::string drawing = Saved().at("ppt/diagrams/drawing1.xml");
    // The run keeps the drawing's own size of 3100 and gains only b="1" and the new text. The size
    // of the model's run must not replace it.
    EXPECT_NE(drawing.find("<a:rPr lang=\"en-US\" sz=\"3100\" kern=\"1200\" b=\"1\"/><a:t>Planen</a:t>"), std::string::npos) << drawing;
    EXPECT_NE(drawing.find("<a:t>Build</a:t>"), std::string::npos);
}

// The fallback of a markup-compatibility block shows the same new text as its choice.
TEST_F(DeckWriting, AlternateContentKeptInStep) {
    Slide1().Shapes()[5]->Text()->paragraphs[0].runs[0].text = "Neuer Text";
    SaveAndReopen();
    EXPECT_EQ(Slide1().Shapes()[5]->Text()->Text(), "Neuer Text");
    const std::string slide = Saved().at("ppt/slides/slide1.xml");
    const std::size_t fallback = slide.find("<mc:Fallback>");
    ASSERT_NE(fallback, std::string::npos);
    // The search starts at the fallback, since the choice stands before it in the block and holds
    // the same new text.
    EXPECT_NE(slide.find("Neuer Text", fallback), std::string::npos);
    EXPECT_EQ(slide.find("Choice text"), std::string::npos);
}

// A changed alternative text reaches the fallback's copy of the shape too, whether the copy had
// one or not.
TEST_F(DeckWriting, AlternateContentKeepsAlternativeTextsInStep) {
    pptxtest::Parts parts = pptxtest::PlainDeck(1);
    std::string& slide = parts.at("ppt/slides/slide1.xml");
    const std::size_t from = slide.find("<p:sp>");
    // The 7 is the length of "</p:sp>", so the cut-out piece includes the closing tag.
    const std::size_t to = slide.find("</p:sp>", from) + 7;
    const std::string shape = slide.substr(from, to - from);
    auto described = [&](const std::string& attributes) {
        std::string copy = shape;
        // Skips the 6 characters of name=" to find the quote that closes the value, and inserts
        // just after it: name="X" becomes name="X" descr="…". It works on a copy, so the same
        // shape can serve for both choice and fallback.
        copy.insert(copy.find("\"", copy.find("name=\"") + 6) + 1, attributes);
        return copy;
    };
    // The choice gets a description and a title, the fallback only a description, so one save has
    // to replace an attribute in the fallback and also add one.
    slide.replace(from, to - from,
                  "<mc:AlternateContent xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"><mc:Choice "
                  "xmlns:a14=\"http://schemas.microsoft.com/office/drawing/2010/main\" Requires=\"a14\">" +
                      described(" descr=\"Old description\" title=\"Old title\"") + "</mc:Choice><mc:Fallback>" +
                      described(" descr=\"Old description\"") + "</mc:Fallback></mc:AlternateContent>");
    // The fixture's own deck is closed and both path_ and presentation_ are moved to the new file,
    // because SaveAndReopen() and Saved() work on those two.
    presentation_->Close();
    path_ = Write(parts, "alternate.pptx");
    presentation_ = &OpenFile(path_);
    Shape& first = *Slide1().Shapes()[0];
    ASSERT_NE(first.AltText(powerpoint::AltTextPart::Description), nullptr);
    ASSERT_NE(first.AltText(powerpoint::AltTextPart::Title), nullptr);
    first.AltText(powerpoint::AltTextPart::Description)->paragraphs[0].runs[0].text = "Neue Beschreibung";
    first.AltText(powerpoint::AltTextPart::Title)->paragraphs[0].runs[0].text = "Neuer Titel";
    SaveAndReopen();
    EXPECT_EQ(Slide1().Shapes()[0]->AltText(powerpoint::AltTextPart::Description)->Text(), "Neue Beschreibung");
    const std::string saved = Saved().at("ppt/slides/slide1.xml");
    const std::size_t fallback = saved.find("<mc:Fallback>");
    ASSERT_NE(fallback, std::string::npos);
    EXPECT_NE(saved.find("descr=\"Neue Beschreibung\"", fallback), std::string::npos) << saved;
    EXPECT_NE(saved.find("title=\"Neuer Titel\"", fallback), std::string::npos) << saved;
    // "Old " with its space matches both the old description and the old title, in either copy of
    // the shape.
    EXPECT_EQ(saved.find("Old "), std::string::npos) << saved;
}

TEST_F(DeckWriting, ChartAndTableTexts) {
    Shape& chart = *presentation_->Slides()[1]->Content().Shapes()[1];
    chart.GroupItems()[0]->Text()->paragraphs[0].runs[0].text = "Umsatz";
    Slide1().Shapes()[4]->GetTable()->Cell(1, 0).text.paragraphs[0].runs[0].text = "Zelle";
    SaveAndReopen();
    EXPECT_EQ(presentation_->Slides()[1]->Content().Shapes()[1]->GroupItems()[0]->Text()->Text(), "Umsatz");
    EXPECT_EQ(Slide1().Shapes()[4]->GetTable()->Cell(1, 0).text.Text(), "Zelle");
    // The chart's default run properties must outlast the change to its text.
    EXPECT_NE(Saved().at("ppt/charts/chart1.xml").find("<a:defRPr sz=\"1400\" b=\"1\"/>"), std::string::npos);
}

// A save that cannot write leaves the file as it was and says why.
TEST_F(DeckWriting, FailedSaveChangesNothing) {
    Slide1().Shapes()[0]->Text()->paragraphs[0].runs[0].text = "Changed";
    const std::string blocker = dir().File("not-a-folder");
    // A plain file cannot contain another file, so saving to a path below it fails without relying
    // on access rights.
    testsupport::WriteFile(blocker, "x");
    try {
        presentation_->SaveAs(blocker + "/copy.pptx");
        FAIL() << "saved";
    } catch (const automation::Error& e) {
        EXPECT_NE(e.description().find("PowerPoint could not save"), std::string::npos) << e.description();
    }
    EXPECT_EQ(pptxtest::Unzip(testsupport::ReadFile(path_)), original_);
    // The presentation takes the new name only when the save succeeds, so after the failure it
    // still belongs to its old file.
    EXPECT_EQ(presentation_->FullName(), path_);
}

}  // namespace
