// The walk over a presentation's segments: the order of the translation sequence, shapes that
// are passed over, and translated segments known from their records.
#include <gtest/gtest.h>

#include "addin/KeptSources.h"
#include "addin/SegmentWalker.h"
#include "automation/Utf8.h"
#include "platform/Platform.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;
using addin::Section;

namespace {

// Builds one small presentation and checks in which order its text is walked and how it is cut
// into segments. A list of sections is turned into a list of frames, and the walker goes through
// those frames, cutting paragraphs with the segmenter and taking translated stretches from the
// records kept on the shapes. The tests change the shared presentation or the settings and then
// walk again with a new walker.
class Walk : public testsupport::HeadlessTest {
protected:
    Walk()
        : presentation_(automation::New<Presentation>(nullptr, "Presentation1")),
          segmenter_(addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES)) {
        Slide& one = presentation_->AddSlide();
        // One paragraph that has to be cut in two.
        one.Content().AddTextBox("Title", {"One. Two."});
        Shape& group = one.Content().AddShape(ShapeKind::Group, "Group");
        group.AddGroupItem(ShapeKind::Text, "Inner").Text()->AddParagraph("Grouped.");
        one.Content().AddTextBox("Hidden", {"Not me."}).SetDoNotTranslate(true);
        Shape& table = one.Content().AddTable("Table", 1, 2);
        // The first cell stays empty and must yield no segment.
        table.GetTable()->Cell(0, 1).text.AddParagraph("Cell.");
        // The blank paragraph in the middle must be passed over without ending the walk.
        one.AddNotesPage().AddTextBox("Notes", {"Note one.", "  ", "Note two."});
        presentation_->AddSlide().Content().AddTextBox("Title", {"Three."});
        presentation_->AddMaster(PlaceKind::SlideMaster).AddTextBox("Master", {"Master text."});
    }
    std::vector<std::string> Texts(const std::vector<Section>& sequence) {
        addin::SegmentWalker walker(*presentation_, addin::FramesInSequence(*presentation_, sequence), segmenter_);
        std::vector<std::string> texts;
        for (auto segment = walker.FirstUntranslated(); segment; segment = walker.After(*segment)) {
            // Start and length count code points, so a plain byte substring would cut wrongly
            // after a non-ASCII character.
            texts.push_back(automation::SubstrCodePoints(walker.ParagraphOf(*segment).Text(), segment->start, segment->length) +
                            (segment->Translated() ? " (done)" : ""));
        }
        return texts;
    }
    automation::Ref<Presentation> presentation_;
    addin::Segmenter segmenter_;
};

TEST_F(Walk, SequencesOrderThePagesAndPassOverMarkedShapesAndBlankText) {
    EXPECT_EQ(Texts(addin::DefaultTranslationSequence()),
              (std::vector<std::string>{"One.", "Two.", "Grouped.", "Cell.", "Three.", "Note one.", "Note two.", "Master text."}));
    // SlidesNotes puts each slide's notes right behind that slide, while the default sequence has
    // all slides before the first notes.
    EXPECT_EQ(Texts({Section::SlidesNotes}),
              (std::vector<std::string>{"One.", "Two.", "Grouped.", "Cell.", "Note one.", "Note two.", "Three."}));
    EXPECT_EQ(Texts({Section::SlideMaster, Section::Notes}), (std::vector<std::string>{"Master text.", "Note one.", "Note two."}));
}

TEST_F(Walk, ATargetWithItsRecordIsOneTranslatedSegmentAndTheRestIsStillCut) {
    Shape& title = *presentation_->Slides()[0]->Content().Shapes()[0];
    // Replaces the four characters of "One.", leaving "Eins, zwei. Two." in the paragraph.
    title.Text()->paragraphs[0].Replace(0, 4, {{"Eins, zwei.", {}, nullptr}});
    addin::KeptSource record;
    record.paragraph = 0;
    record.start = 0;
    record.length = 11;
    record.sourceRtf = "{\\rtf1 One.}";
    addin::WriteKeptSource(title, record);
    // Writing the record also fills in the name of the tag it was stored under.
    EXPECT_EQ(record.tagName, "PELORIN_SEG1");
    addin::SegmentWalker walker(*presentation_, addin::FramesInSequence(*presentation_, {Section::Slides}), segmenter_);
    const auto segments = walker.SegmentsOf(0, 0);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_TRUE(segments[0].Translated());
    EXPECT_EQ(segments[0].length, 11u);
    EXPECT_FALSE(segments[1].Translated());
    // The target covers 0 to 10 and a space follows at 11, so cutting resumes at 12.
    EXPECT_EQ(segments[1].start, 12u);
    EXPECT_EQ(Texts({Section::Slides}).front(), "Two.");  // the first untranslated one
}

TEST_F(Walk, TheStoredSequenceIsReadFromTheSettings) {
    auto& settings = platform::Current().settings();
    // With nothing stored, the default sequence applies.
    EXPECT_EQ(addin::StoredTranslationSequence(), addin::DefaultTranslationSequence());
    settings.Write("VADirazo", "Options", "TS ItemCount", "2");
    settings.Write("VADirazo", "Options", "TS Item 0", "6");
    // An unknown number is dropped by itself; the valid items around it are kept in their order.
    settings.Write("VADirazo", "Options", "TS Item 1", "9");  // no such section
    // Still read although ItemCount is 2, so reading does not stop after Item 1.
    settings.Write("VADirazo", "Options", "TS Item 2", "2");
    EXPECT_EQ(addin::StoredTranslationSequence(), (std::vector<Section>{Section::SlidesNotes, Section::SlideMaster}));
}

}  // namespace
