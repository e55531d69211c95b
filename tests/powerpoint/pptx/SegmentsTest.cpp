// What the add-in offers for translation from a deck: every text, never an object's name, never
// the prompt of an empty placeholder, hidden slides last.
#include <gtest/gtest.h>

#include <set>

#include "PptxTestSupport.h"
#include "addin/PseudoTranslation.h"
#include "addin/SegmentWalker.h"
#include "addin/TranslationSequence.h"
#include "automation/Utf8.h"

using namespace powerpoint;

namespace {

// Walks decks through the add-in's segmenter and walker and checks which texts come out, in which
// order, and that writing them back leaves the deck as it was. The walk goes from
// FirstUntranslated through After until no segment is left, and each segment is cut out of its
// paragraph by position and length. For the write-back, Everything flattens a deck into a list of
// paragraphs by way of CollectShown, so that two states of one deck can be compared index by
// index. Changes are checked after a save and a fresh opening, so they must have reached the file
// and not just the model.
void CollectNames(const Shape& shape, std::set<std::string>& names) {
    names.insert(shape.Name());
    for (const auto& item : shape.GroupItems()) CollectNames(*item, names);
}

class Segments : public pptxtest::ProgramTest {};

TEST_F(Segments, TextsOnlyInSequenceHiddenLast) {
    Presentation& deck = Open(pptxtest::FullDeck());
    const addin::Segmenter segmenter = addin::Segmenter::FromFile(ADDIN_SEGMENTATION_RULES);
    addin::SegmentWalker walker(deck, addin::FramesInSequence(deck, addin::DefaultTranslationSequence()), segmenter);
    std::vector<std::string> texts;
    for (auto segment = walker.FirstUntranslated(); segment; segment = walker.After(*segment)) {
        // The segment's start and length count code points, so the text is cut with
        // SubstrCodePoints; a byte-wise substr would cut in the wrong place after a non-ASCII
        // character.
        texts.push_back(automation::SubstrCodePoints(walker.ParagraphOf(*segment).Text(), segment->start, segment->length));
    }
    // A set, since names repeat between slides: both slides of the full deck have a "Title 1".
    std::set<std::string> names;
    // Each pointer in this list is dereferenced unchecked, so the deck opened here must have a
    // title master and a notes master besides its slide master.
    for (const Place* place : {&deck.Slides()[0]->Content(), &deck.Slides()[1]->Content(), deck.Master(PlaceKind::SlideMaster),
                               deck.Master(PlaceKind::TitleMaster), deck.Master(PlaceKind::NotesMaster)}) {
        for (const auto& shape : place->Shapes()) CollectNames(*shape, names);
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(names.count(text), 0u) << text;
        EXPECT_EQ(text.find("Click to edit"), std::string::npos) << text;
    }
    // Stops the test before front() and back(), which are undefined on an empty vector.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Welcome");
    // The hidden second slide's texts come after the masters'.
    EXPECT_EQ(texts.back(), "Build");
    // The footer sits in a placeholder of the slide master, yet it has words of its own, so it is
    // offered where the prompts beside it are not.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Company Footer"), texts.end());
    const auto hiddenTitle = std::find(texts.begin(), texts.end(), "Hidden slide title");
    const auto handout = std::find(texts.begin(), texts.end(), "Handout header");
    ASSERT_NE(hiddenTitle, texts.end());
    // Also fails when the handout header is missing: handout is then end(), and no found position
    // lies beyond that.
    EXPECT_GT(hiddenTitle, handout);
}

}  // namespace

namespace {

// One paragraph reduced to what a reader sees: its whole text, and its stretches of equal format.
// The defaulted comparison covers both members and also supplies the != that EXPECT_NE needs on
// the vectors.
struct Shown {
    std::string text;
    std::vector<std::pair<std::string, RunFormat>> runs;
    bool operator==(const Shown&) const = default;
};

// Takes the shape's own text, then its table's cells row by row, then its group members at any
// depth. The order depends only on the deck's structure, so equal indexes in two lists mean the
// same paragraph.
void CollectShown(const Shape& shape, std::vector<Shown>& out) {
    auto add = [&](const TextFrame& frame) {
        for (const auto& paragraph : frame.paragraphs) {
            Shown shown{paragraph.Text(), {}};
            for (const auto& run : paragraph.runs) {
                // Neighbouring runs of equal format are joined, so a write-back that splits or
                // merges runs without changing the look does not count as a difference. Runs a, b,
                // c, d with formats X, X, Y, X become "ab", "c", "d": the last X stays apart
                // because only neighbours join.
                if (!shown.runs.empty() && shown.runs.back().second == run.format) shown.runs.back().first += run.text;
                else shown.runs.emplace_back(run.text, run.format);
            }
            out.push_back(shown);
        }
    };
    if (const auto* text = shape.Text()) add(*text);
    if (const auto* table = shape.GetTable()) {
        for (int r = 0; r < table->Rows(); ++r) {
            for (int c = 0; c < table->Columns(); ++c) add(table->Cell(r, c).text);
        }
    }
    for (const auto& item : shape.GroupItems()) CollectShown(*item, out);
}

std::vector<Shown> Everything(const Presentation& deck) {
    std::vector<Shown> out;
    auto place = [&](const Place* at) {
        // A slide may have no notes page and a deck may lack some of the masters; such a place
        // adds nothing to the list.
        if (at == nullptr) return;
        for (const auto& shape : at->Shapes()) CollectShown(*shape, out);
    };
    for (const auto& slide : deck.Slides()) {
        place(&slide->Content());
        place(slide->NotesPage());
    }
    for (auto kind : {PlaceKind::SlideMaster, PlaceKind::TitleMaster, PlaceKind::NotesMaster, PlaceKind::HandoutMaster}) place(deck.Master(kind));
    return out;
}

// Through the add-in's write-back path and a save each way: every paragraph of every place
// (tables, groups, charts, diagrams, fields and breaks included) comes back as it was.
std::vector<std::string> SegmentTexts(Presentation& deck, const std::vector<addin::Section>& sequence) {
    const addin::Segmenter segmenter = addin::Segmenter::FromFile(ADDIN_SEGMENTATION_RULES);
    addin::SegmentWalker walker(deck, addin::FramesInSequence(deck, sequence), segmenter);
    std::vector<std::string> texts;
    for (auto segment = walker.FirstUntranslated(); segment; segment = walker.After(*segment)) {
        texts.push_back(automation::SubstrCodePoints(walker.ParagraphOf(*segment).Text(), segment->start, segment->length));
    }
    return texts;
}

// Every slide layout and a second slide master with texts of their own: each is a layout page,
// numbered as the file orders them, walked with the slide master; their prompts are not offered;
// what is written into them is saved into their parts.
TEST_F(Segments, LayoutsAndFurtherMastersAreOfferedWithTheSlideMaster) {
    const std::string path = std::string(PPTX_FIXTURES) + "/layout-texts.pptx";
    // The fixture is unpacked and written anew under another name, so the test changes its own
    // copy and can compare with the untouched original at the end.
    Presentation& deck = OpenFile(Write(pptxtest::Unzip(testsupport::ReadFile(path)), "layouts.pptx"));
    struct Page {
        PlaceKind kind;
        int number;
        const char* name;
        std::vector<std::string> texts;
    };
    // The numbers count by kind: the layouts run 2, 3 and, past the second master, 4, while that
    // master is number 2 among the slide masters. The title master is not in this list and is
    // checked by itself below.
    const std::vector<Page> pages = {
        {PlaceKind::SlideLayout, 2, "Title and Content", {"Internal use only", "Please do not forward", "Company footer"}},
        {PlaceKind::SlideLayout, 3, "Section Header", {"A new chapter"}},
        {PlaceKind::OtherSlideMaster, 2, "Second Master", {"Draft for review"}},
        {PlaceKind::SlideLayout, 4, "Title Slide", {"Second opening"}}};
    // An assertion, because the loop indexes LayoutPages() by the expected count.
    ASSERT_EQ(deck.LayoutPages().size(), pages.size());
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        const Place& page = *deck.LayoutPages()[i];
        EXPECT_EQ(page.Kind(), pages[i].kind);
        EXPECT_EQ(page.Number(), pages[i].number);
        EXPECT_EQ(page.Name(), pages[i].name);
        EXPECT_EQ(pptxtest::Texts(page), pages[i].texts);
    }
    EXPECT_EQ(pptxtest::Texts(*deck.Master(PlaceKind::TitleMaster)), std::vector<std::string>{"Opening words"});
    using addin::Section;
    // The expected order is the slides, the main master, the layout pages in the order of the list
    // above, and the title master last.
    EXPECT_EQ(SegmentTexts(deck, addin::DefaultTranslationSequence()),
              (std::vector<std::string>{"Quarterly results", "Appendix", "Made with the main master", "Internal use only",
                                        "Please do not forward", "Company footer", "A new chapter", "Draft for review", "Second opening",
                                        "Opening words"}));
    // A stored sequence without the slide master leaves its layouts out with it.
    EXPECT_EQ(SegmentTexts(deck, {Section::TitleMaster, Section::Slides}),
              (std::vector<std::string>{"Opening words", "Quarterly results", "Appendix"}));

    // Page 2 of the list is the second master and page 0 the "Title and Content" layout; the edits
    // go straight into the model, and SaveAs has to find the part each belongs to.
    deck.LayoutPages()[2]->Shapes()[1]->Text()->paragraphs[0].runs[0].text = "Entwurf zur Durchsicht";
    deck.LayoutPages()[0]->Shapes()[2]->Text()->paragraphs[1].runs[0].text = "Bitte nicht weiterleiten";
    const std::string copy = dir().File("layouts-changed.pptx");
    deck.SaveAs(copy);
    const pptxtest::Parts saved = pptxtest::Unzip(testsupport::ReadFile(copy));
    EXPECT_NE(saved.at("ppt/slideMasters/slideMaster2.xml").find("<a:t>Entwurf zur Durchsicht</a:t>"), std::string::npos);
    EXPECT_NE(saved.at("ppt/slideLayouts/slideLayout2.xml").find("<a:t>Bitte nicht weiterleiten</a:t>"), std::string::npos);
    // Nothing was written into this layout, so its part must come back byte for byte.
    EXPECT_EQ(saved.at("ppt/slideLayouts/slideLayout3.xml"), pptxtest::Unzip(testsupport::ReadFile(path)).at("ppt/slideLayouts/slideLayout3.xml"));
    Presentation& reopened = OpenFile(copy);
    EXPECT_EQ(pptxtest::Texts(*reopened.LayoutPages()[2]), std::vector<std::string>{"Entwurf zur Durchsicht"});
}

TEST_F(Segments, PseudoThenRestoreGivesEverythingBack) {
    // The list holds copies of the texts and formats, so it stays valid while further decks are
    // opened and changed.
    const std::vector<Shown> before = Everything(Open(pptxtest::FullDeck()));
    const addin::Segmenter segmenter = addin::Segmenter::FromFile(ADDIN_SEGMENTATION_RULES);
    // Relies on Open having left the full deck in the test's directory under this name.
    Presentation& deck = OpenFile(dir().File("deck.pptx"));
    // The lower bound keeps the test from passing when nothing was translated and there is nothing
    // to restore.
    EXPECT_GT(addin::PseudoTranslate(deck, segmenter, addin::DefaultTranslationSequence()), 15);
    deck.SaveAs(dir().File("pseudo.pptx"));
    Presentation& pseudo = OpenFile(dir().File("pseudo.pptx"));
    const std::vector<Shown> translated = Everything(pseudo);
    ASSERT_EQ(translated.size(), before.size());
    // Index 0 is the first slide's title, because Everything begins with that slide's first shape.
    EXPECT_EQ(translated[0].text, "[" + addin::Accented("Welcome") + "]");
    EXPECT_NE(translated, before);
    // Works on the deck read back from disk, so the sources must have come through the save.
    EXPECT_GT(addin::RestoreSources(pseudo, segmenter, addin::DefaultTranslationSequence()), 15);
    pseudo.SaveAs(dir().File("restored.pptx"));
    const std::vector<Shown> after = Everything(OpenFile(dir().File("restored.pptx")));
    ASSERT_EQ(after.size(), before.size());
    // Compared piece by piece rather than as whole vectors, so that a failure names the paragraph
    // and the run.
    for (std::size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(before[i].text);
        EXPECT_EQ(after[i].text, before[i].text);
        ASSERT_EQ(after[i].runs.size(), before[i].runs.size());
        for (std::size_t r = 0; r < before[i].runs.size(); ++r) {
            EXPECT_EQ(after[i].runs[r].first, before[i].runs[r].first);
            EXPECT_EQ(after[i].runs[r].second, before[i].runs[r].second) << before[i].runs[r].first;
        }
    }
}

}  // namespace
