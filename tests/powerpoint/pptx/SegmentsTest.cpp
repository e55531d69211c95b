// What the add-in offers for translation from a deck: every text, never an object's name, never
// the prompt of an empty placeholder, hidden slides last.
#include <gtest/gtest.h>

#include <set>

#include "PptxTestSupport.h"
#include "addin/SegmentWalker.h"
#include "addin/TranslationSequence.h"
#include "automation/Utf8.h"

using namespace powerpoint;

namespace {

// Walks through the segments the add-in finds in the full deck and checks which texts come out and
// in what order. CollectNames gathers shape names, down through groups, to prove that none of them
// is offered as text. The walker gets the deck's frames in the default sequence and is followed
// from the first untranslated segment until it has no more.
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
        // A segment gives its start and length in code points, not bytes, so a plain substr would
        // cut text with characters beyond ASCII in the wrong place.
        texts.push_back(automation::SubstrCodePoints(walker.ParagraphOf(*segment).Text(), segment->start, segment->length));
    }
    std::set<std::string> names;
    for (const Place* place : {&deck.Slides()[0]->Content(), &deck.Slides()[1]->Content(), deck.Master(PlaceKind::SlideMaster),
                               deck.Master(PlaceKind::TitleMaster), deck.Master(PlaceKind::NotesMaster)}) {
        for (const auto& shape : place->Shapes()) CollectNames(*shape, names);
    }
    for (const std::string& text : texts) {
        // Compares whole strings: a text that merely contains a shape's name is allowed.
        EXPECT_EQ(names.count(text), 0u) << text;
        EXPECT_EQ(text.find("Click to edit"), std::string::npos) << text;
    }
    // Calling front and back on an empty vector is undefined, so the test stops here if nothing
    // was found.
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "Welcome");
    // The hidden second slide's texts come after the masters'.
    EXPECT_EQ(texts.back(), "Build");
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Company Footer"), texts.end());
    const auto hiddenTitle = std::find(texts.begin(), texts.end(), "Hidden slide title");
    const auto handout = std::find(texts.begin(), texts.end(), "Handout header");
    ASSERT_NE(hiddenTitle, texts.end());
    // Compares positions in the list. If the handout header were missing, its iterator would be
    // the end and this check would fail as well.
    EXPECT_GT(hiddenTitle, handout);
}

}  // namespace
