// An unconfirmed machine translation in the deck: its record keeps the source and names the
// provider in a tag of its own; the walk stops on it as on an untranslated segment, and the
// translator's target written over it makes it an ordinary translated segment.
#include <gtest/gtest.h>

#include "addin/KeptSources.h"
#include "addin/RunsRtf.h"
#include "addin/SegmentWalker.h"
#include "addin/TargetWriter.h"
#include "addin/TextFrames.h"
#include "addin/TranslationSequence.h"
#include "automation/Utf8.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;

namespace {

class MtRecord : public testsupport::HeadlessTest {
protected:
    MtRecord()
        : presentation_(automation::New<Presentation>(nullptr, "Presentation1")),
          segmenter_(addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES)) {
        presentation_->AddSlide().Content().AddTextBox("Title", {"One. Two."});
    }
    addin::SegmentWalker Walker() {
        return addin::SegmentWalker(*presentation_, addin::FramesInSequence(*presentation_, addin::DefaultTranslationSequence()),
                                    segmenter_);
    }
    std::string TextOf(const addin::SegmentWalker& walker, const addin::Segment& segment) {
        return automation::SubstrCodePoints(walker.ParagraphOf(segment).Text(), segment.start, segment.length);
    }
    Shape& Title() { return *presentation_->Slides()[0]->Content().Shapes()[0]; }
    automation::Ref<Presentation> presentation_;
    addin::Segmenter segmenter_;
};

TEST_F(MtRecord, TheWalkStopsOnASuggestionUntilTheTranslatorsTargetReplacesIt) {
    {
        addin::SegmentWalker walker = Walker();
        addin::Segment first = *walker.FirstUntranslated();
        addin::WriteTarget(*presentation_, walker, first, addin::RtfOfRuns({{"Uno.", {}, nullptr}}, *presentation_));
        first.record->machineTranslation = "apertium";
        addin::WriteKeptSource(Title(), *first.record);
        EXPECT_EQ(Title().GetTags().Value(first.record->tagName + addin::kMtTagSuffix), "apertium");
    }
    addin::SegmentWalker walker = Walker();
    addin::Segment stop = *walker.FirstUntranslated();
    EXPECT_EQ(TextOf(walker, stop), "Uno.");
    EXPECT_TRUE(stop.Translated());  // its source is kept
    EXPECT_FALSE(stop.Confirmed());
    EXPECT_EQ(stop.record->machineTranslation, "apertium");

    addin::WriteTarget(*presentation_, walker, stop, addin::RtfOfRuns({{"Una.", {}, nullptr}}, *presentation_));
    EXPECT_FALSE(Title().GetTags().Has(stop.record->tagName + addin::kMtTagSuffix));
    addin::SegmentWalker after = Walker();
    EXPECT_EQ(TextOf(after, *after.FirstUntranslated()), "Two.");
}

}  // namespace
