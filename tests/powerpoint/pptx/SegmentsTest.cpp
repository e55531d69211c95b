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
        texts.push_back(automation::SubstrCodePoints(walker.ParagraphOf(*segment).Text(), segment->start, segment->length));
    }
    std::set<std::string> names;
    for (const Place* place : {&deck.Slides()[0]->Content(), &deck.Slides()[1]->Content(), deck.Master(PlaceKind::SlideMaster),
                               deck.Master(PlaceKind::TitleMaster), deck.Master(PlaceKind::NotesMaster)}) {
        for (const auto& shape : place->Shapes()) CollectNames(*shape, names);
    }
    for (const std::string& text : texts) {
        EXPECT_EQ(names.count(text), 0u) << text;
        EXPECT_EQ(text.find("Click to edit"), std::string::npos) << text;
    }
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Welcome");
    // The hidden second slide's texts come after the masters'.
    EXPECT_EQ(texts.back(), "Build");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Company Footer"), texts.end());
    const auto hiddenTitle = std::find(texts.begin(), texts.end(), "Hidden slide title");
    const auto handout = std::find(texts.begin(), texts.end(), "Handout header");
    ASSERT_NE(hiddenTitle, texts.end());
    EXPECT_GT(hiddenTitle, handout);
}

}  // namespace

namespace {

struct Shown {
    std::string text;
    std::vector<std::pair<std::string, RunFormat>> runs;
    bool operator==(const Shown&) const = default;
};

void CollectShown(const Shape& shape, std::vector<Shown>& out) {
    auto add = [&](const TextFrame& frame) {
        for (const auto& paragraph : frame.paragraphs) {
            Shown shown{paragraph.Text(), {}};
            for (const auto& run : paragraph.runs) {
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
TEST_F(Segments, PseudoThenRestoreGivesEverythingBack) {
    const std::vector<Shown> before = Everything(Open(pptxtest::FullDeck()));
    const addin::Segmenter segmenter = addin::Segmenter::FromFile(ADDIN_SEGMENTATION_RULES);
    Presentation& deck = OpenFile(dir().File("deck.pptx"));
    EXPECT_GT(addin::PseudoTranslate(deck, segmenter, addin::DefaultTranslationSequence()), 15);
    deck.SaveAs(dir().File("pseudo.pptx"));
    Presentation& pseudo = OpenFile(dir().File("pseudo.pptx"));
    const std::vector<Shown> translated = Everything(pseudo);
    ASSERT_EQ(translated.size(), before.size());
    EXPECT_EQ(translated[0].text, "[" + addin::Accented("Welcome") + "]");
    EXPECT_NE(translated, before);
    EXPECT_GT(addin::RestoreSources(pseudo, segmenter, addin::DefaultTranslationSequence()), 15);
    pseudo.SaveAs(dir().File("restored.pptx"));
    const std::vector<Shown> after = Everything(OpenFile(dir().File("restored.pptx")));
    ASSERT_EQ(after.size(), before.size());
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
