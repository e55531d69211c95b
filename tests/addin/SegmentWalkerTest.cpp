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

// Sets up a fresh deck for each test: a first slide with a two-sentence title, a group, a box
// marked not to be translated, a table and notes, then a second slide and a slide master. The
// texts all differ, so the list that Texts returns shows both the order of the pages and what was
// passed over.
class Walk : public testsupport::HeadlessTest {
protected:
    Walk()
        : presentation_(automation::New<Presentation>(nullptr, "Presentation1")),
          segmenter_(addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES)) {
        Slide& one = presentation_->AddSlide();
        one.Content().AddTextBox("Title", {"One. Two."});
        Shape& group = one.Content().AddShape(ShapeKind::Group, "Group");
        group.AddGroupItem(ShapeKind::Text, "Inner").Text()->AddParagraph("Grouped.");
        one.Content().AddTextBox("Hidden", {"Not me."}).SetDoNotTranslate(true);
        Shape& table = one.Content().AddTable("Table", 1, 2);
        table.GetTable()->Cell(0, 1).text.AddParagraph("Cell.");
        // The middle paragraph holds nothing but blanks, so the walk must step from the first
        // paragraph to the third without offering a segment between them.
        one.AddNotesPage().AddTextBox("Notes", {"Note one.", "  ", "Note two."});
        presentation_->AddSlide().Content().AddTextBox("Title", {"Three."});
        presentation_->AddMaster(PlaceKind::SlideMaster).AddTextBox("Master", {"Master text."});
    }
    // Walks with a new walker, so changes a test has made to the deck are seen. A segment's start
    // and length count code points, not bytes, which is why the text is cut with SubstrCodePoints.
    std::vector<std::string> Texts(const std::vector<Section>& sequence) {
        addin::SegmentWalker walker(*presentation_, addin::FramesInSequence(*presentation_, sequence), segmenter_);
        std::vector<std::string> texts;
        for (auto segment = walker.FirstUntranslated(); segment; segment = walker.After(*segment)) {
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
    // SlidesNotes puts a slide's notes right behind that slide, so both notes come before "Three."
    // of the second slide. The slide master is not in this sequence and its text drops out.
    EXPECT_EQ(Texts({Section::SlidesNotes}),
              (std::vector<std::string>{"One.", "Two.", "Grouped.", "Cell.", "Note one.", "Note two.", "Three."}));
    EXPECT_EQ(Texts({Section::SlideMaster, Section::Notes}), (std::vector<std::string>{"Master text.", "Note one.", "Note two."}));
}

TEST_F(Walk, ATargetWithItsRecordIsOneTranslatedSegmentAndTheRestIsStillCut) {
    Shape& title = *presentation_->Slides()[0]->Content().Shapes()[0];
    // Replaces "One.", code points 0 to 3, so the paragraph reads "Eins, zwei. Two.". The record
    // below covers the 11 code points of the new text, not the 4 of the source; a blank follows at
    // 11, so the rest starts at 12.
    title.Text()->paragraphs[0].Replace(0, 4, {{"Eins, zwei.", {}, nullptr}});
    addin::KeptSource record;
    record.paragraph = 0;
    record.start = 0;
    record.length = 11;
    record.sourceRtf = "{\\rtf1 One.}";
    addin::WriteKeptSource(title, record);
    EXPECT_EQ(record.tagName, "PELORIN_SEG1");
    addin::SegmentWalker walker(*presentation_, addin::FramesInSequence(*presentation_, {Section::Slides}), segmenter_);
    const auto segments = walker.SegmentsOf(0, 0);
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_TRUE(segments[0].Translated());
    EXPECT_EQ(segments[0].length, 11u);
    EXPECT_FALSE(segments[1].Translated());
    EXPECT_EQ(segments[1].start, 12u);
    EXPECT_EQ(Texts({Section::Slides}).front(), "Two.");  // the first untranslated one
}

TEST_F(Walk, ANewRecordTakesTheSmallestNumberNoTagHas) {
    Shape& title = *presentation_->Slides()[0]->Content().Shapes()[0];
    title.GetTags().Add("pelorin_seg1", "not a record");  // names match without regard to case
    title.GetTags().Add("PELORIN_SEG02", "x");             // not number 2: numbers have no leading zero
    title.GetTags().Add("PELORIN_SEG3", "x");
    title.GetTags().Add("PELORIN_SEGx", "x");
    std::vector<std::string> names;
    // Number 1 is taken, whatever the case and content of its tag, so the first record gets 2; 3
    // is taken too, so the next ones get 4 and 5. WriteKeptSource puts the name it chose into the
    // record passed to it.
    for (int i = 0; i < 3; ++i) {
        addin::KeptSource record;
        record.sourceRtf = "{\\rtf1 One.}";
        addin::WriteKeptSource(title, record);
        names.push_back(record.tagName);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"PELORIN_SEG2", "PELORIN_SEG4", "PELORIN_SEG5"}));
}

// A walk that writes as it goes cuts only what follows each written segment: every segment it
// reaches is the one a fresh cut of the paragraph gives there.
TEST_F(Walk, WritingSegmentsOneByOneReachesWhatAFreshCutGives) {
    Shape& title = *presentation_->Slides()[0]->Content().Shapes()[0];
    title.Text()->paragraphs[0].Replace(0, 9, {{"One. Two.  Three. Four.", {}, nullptr}});
    addin::SegmentWalker walker(*presentation_, addin::FramesInSequence(*presentation_, {Section::Slides}), segmenter_);
    std::vector<std::string> reached;
    addin::EachSegment(walker, 1, [](const addin::Segment& segment) { return !segment.Translated(); }, [&](addin::Segment& segment) {
        std::size_t fresh = 0;
        for (const auto& cut : walker.SegmentsOf(segment.frame, segment.paragraph)) {
            if (cut.start == segment.start && cut.length == segment.length && !cut.Translated()) ++fresh;
        }
        EXPECT_EQ(fresh, 1u) << "at " << segment.start;
        Paragraph& paragraph = walker.ParagraphOf(segment);
        const std::string text = "[" + automation::SubstrCodePoints(paragraph.Text(), segment.start, segment.length) + "]";
        reached.push_back(text);
        // The brackets add two code points, so a write moves all that follows it: "Two." starts at
        // 5 in the source but at 7 once "[One.]" stands before it.
        paragraph.Replace(segment.start, segment.length, {{text, {}, nullptr}});
        addin::KeptSource record;
        record.paragraph = segment.paragraph;
        record.start = segment.start;
        record.length = automation::CodePointCount(text);
        record.sourceRtf = "{\\rtf1 x}";
        addin::WriteKeptSource(*walker.Frame(segment.frame).shape, record);
        // The walk goes on from the segment as the callback leaves it, so the callback must hand
        // back the written length and the record; with the old length the next cut would begin
        // inside the written text.
        segment.length = record.length;
        segment.record = record;
    });
    EXPECT_EQ(reached, (std::vector<std::string>{"[One.]", "[Two.]", "[Three.]", "[Four.]"}));
    EXPECT_EQ(title.Text()->paragraphs[0].Text(), "[One.] [Two.]  [Three.] [Four.]");
    // The segments now start at 0, 7, 15 and 24. So 7 is a start, while 8 and 20 lie inside
    // "[Two.]" and "[Three.]". The filter on both lists drops a segment that begins earlier,
    // whether or not SegmentsFrom returns it.
    for (std::size_t from : {0u, 7u, 8u, 20u}) {
        SCOPED_TRACE(from);
        std::vector<std::size_t> all, later;
        for (const auto& s : walker.SegmentsOf(0, 0)) if (s.start >= from) all.push_back(s.start);
        for (const auto& s : walker.SegmentsFrom(0, 0, from)) if (s.start >= from) later.push_back(s.start);
        EXPECT_EQ(all, later);
    }
}

TEST_F(Walk, TheStoredSequenceIsReadFromTheSettings) {
    auto& settings = platform::Current().settings();
    EXPECT_EQ(addin::StoredTranslationSequence(), addin::DefaultTranslationSequence());
    // The count is 2, yet the entry numbered 2 is still expected in the result. The 6 gives
    // SlidesNotes and the 2 gives SlideMaster, in the order of the entries, and the unknown 9
    // between them is dropped without ending the reading.
    settings.Write("VADirazo", "Options", "TS ItemCount", "2");
    settings.Write("VADirazo", "Options", "TS Item 0", "6");
    settings.Write("VADirazo", "Options", "TS Item 1", "9");  // no such section
    settings.Write("VADirazo", "Options", "TS Item 2", "2");
    EXPECT_EQ(addin::StoredTranslationSequence(), (std::vector<Section>{Section::SlidesNotes, Section::SlideMaster}));
}

}  // namespace
