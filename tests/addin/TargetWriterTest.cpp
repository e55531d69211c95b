// The write-back path: what the editing box cannot show comes back on the target's runs from the
// run each came from, fields stay fields only where they show their text, and targets take the
// target language and its direction; a restored source comes back as it was.
#include <gtest/gtest.h>

#include "addin/KeptSources.h"
#include "addin/RunsRtf.h"
#include "addin/SegmentWalker.h"
#include "addin/TargetWriter.h"
#include "automation/Utf8.h"
#include "rtfbox/Editor.h"
#include "rtfbox/RtfWriter.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;

namespace {

// Holds a deck with the one paragraph "Read the online guide first.", whose middle run is a link.
// Tests hand RTF to Write, as the target box would, and then look at the runs of Body for what
// WriteTarget made of it.
class TargetWriter : public testsupport::HeadlessTest {
protected:
    TargetWriter()
        : presentation_(automation::New<Presentation>(nullptr, "Presentation1")),
          segmenter_(addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES)) {
        plain_.size = 24;
        plain_.language = "en-US";
        // Copied from plain_, so the two formats differ in the link alone, which is not to be seen
        // in the text's look; a test that finds the link again knows it came through the carried
        // text or the replaced runs.
        linked_ = plain_;
        linked_.link = {"https://example.com/guide", true, "", "The guide"};
        Paragraph& paragraph = presentation_->AddSlide().Content().AddShape(ShapeKind::Text, "Body").Text()->AddParagraph();
        paragraph.AddRun("Read the ", plain_);
        paragraph.AddRun("online guide", linked_);
        paragraph.AddRun(" first.", plain_);
        // The walker is made last because the frames are collected from the deck at this point,
        // and the paragraph must be there by then.
        walker_.emplace(*presentation_, addin::FramesInSequence(*presentation_, addin::DefaultTranslationSequence()), segmenter_);
    }

    Paragraph& Body() { return walker_->ParagraphOf(Segment()); }
    // The segment is looked up once and then kept, since after a write it is no longer
    // untranslated and a second search would not find it. It is returned by reference so that
    // WriteTarget can leave its record in it for a later RestoreSource. Resetting segment_ makes
    // the next call search again.
    addin::Segment& Segment() {
        if (!segment_) segment_ = walker_->FirstUntranslated();
        return *segment_;
    }
    void Write(const std::string& rtf, const std::string& language = {}) { addin::WriteTarget(*presentation_, *walker_, Segment(), rtf, language); }
    // The source as the source box holds it, with each run's words typed over.
    std::string TypedOver(const std::vector<std::string>& words) {
        rtfbox::Editor editor;
        editor.SetExchangeMode(true);
        editor.SetRTF(addin::RtfOfRuns(Body().Slice(Segment().start, Segment().length), *presentation_));
        std::size_t start = Body().Length();
        // Runs are typed over from the last to the first, so a change of length does not move the
        // runs still to come. With the fixture's runs of 9, 12 and 7 code points, start goes from
        // 28 to 21, 9 and 0. The positions are the paragraph's, so they fit the box when the
        // segment fills the whole paragraph; words needs one entry for each run.
        for (std::size_t i = Body().runs.size(); i-- > 0;) {
            const std::size_t length = automation::CodePointCount(Body().runs[i].text);
            start -= length;
            rtfbox::Selection selection = editor.Selection();
            selection.MoveTo(static_cast<int32_t>(start), false);
            selection.SetEnd(static_cast<int32_t>(start + length));
            selection.TypeText(words[i]);
        }
        return editor.RTF();
    }
    // RTF as a memory holding plain text gives it: no carried text.
    static std::string PlainRtf(const std::string& text, float size) {
        rtfbox::Document document;
        rtfbox::CharFormat format;
        format.size = size;
        document.Append(text, format);
        document.SetEndFormat(format);
        return rtfbox::WriteRtf(document, {.exchangeMode = true});
    }

    automation::Ref<Presentation> presentation_;
    addin::Segmenter segmenter_;
    std::optional<addin::SegmentWalker> walker_;
    std::optional<addin::Segment> segment_;
    RunFormat plain_, linked_;
};

TEST_F(TargetWriter, TypedOverRunsKeepTheLinkOnTheWordsThatReplaceTheLinkedWords) {
    Write(TypedOver({"Lesen Sie zuerst die ", "Anleitung", "."}), "de-DE");
    const auto& runs = Body().runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "Anleitung");
    EXPECT_EQ(runs[1].format.link, linked_.link);
    EXPECT_TRUE(runs[0].format.link.Empty());
    EXPECT_TRUE(runs[2].format.link.Empty());
    for (const TextRun& run : runs) EXPECT_EQ(run.format.language, "de-DE");
    EXPECT_FALSE(Body().rightToLeft);
}

// Targets that carry nothing, or what no replaced run has, take the unseen properties of the
// replaced run that shows their formatting, else of the words most of the replaced text shares.
TEST_F(TargetWriter, TargetsWithoutTheirOwnTakeTheSegmentsMostCommonUnseenProperties) {
    RunFormat stale = linked_;
    stale.link.address = "https://other.example/deck";
    rtfbox::Document staleDocument;
    rtfbox::CharFormat staleFormat;
    staleFormat.size = 24;
    // The carried text names a link that no run of the paragraph has, so it must not reach the
    // target; the properties are then chosen as for text that carries nothing.
    staleFormat.carried = "runs=1;link=https://other.example/deck;";
    staleDocument.Append("Lesen Sie die Anleitung.", staleFormat);
    const struct {
        const char* name;
        std::string rtf;
    } cases[] = {
        {"plain memory text in the segment's size", PlainRtf("Lesen Sie die Anleitung.", 24)},
        {"plain memory text in another size", PlainRtf("Lesen Sie die Anleitung.", 12)},
        {"a link of another deck", rtfbox::WriteRtf(staleDocument, {.exchangeMode = true})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        segment_.reset();
        // Each case starts from the source again.
        if (Segment().Translated()) addin::RestoreSource(*presentation_, *walker_, Segment());
        Write(c.rtf);
        ASSERT_EQ(Body().runs.size(), 1u);
        // The plain runs hold 9 + 7 = 16 of the 28 code points and the linked run 12, so the most
        // common unseen properties have no link.
        EXPECT_TRUE(Body().runs[0].format.link.Empty());
        EXPECT_EQ(Body().runs[0].format.language, "en-US");
        // Puts the source back for the next case. The reset after it drops the kept segment, so
        // the next case finds its own by a new search.
        addin::RestoreSource(*presentation_, *walker_, Segment());
        segment_.reset();
    }
}

TEST_F(TargetWriter, AWholeLinkedSegmentKeepsItsLinkWhenTheBoxWasEmptiedAndTypedInto) {
    Body().runs = {TextRun{"Our guide.", linked_, nullptr}};
    // The text comes in size 12 while the replaced run has 24, so no run is found by its look. The
    // link then comes from the words most of the replaced text shares, here all of them.
    Write(PlainRtf("Unsere Anleitung.", 12));
    ASSERT_EQ(Body().runs.size(), 1u);
    EXPECT_EQ(Body().runs[0].format.link, linked_.link);
    EXPECT_EQ(Body().runs[0].format.size, 12.0f);  // what the box shows is the target's own
}

TEST_F(TargetWriter, ASavedTargetSavedAgainKeepsWhatItCarriedAndRestoresTheSource) {
    Write(TypedOver({"Lesen Sie zuerst die ", "Anleitung", "."}), "de-DE");
    // Reopened: the target box shows the target, the translator types inside the link.
    const std::string reopened = addin::RtfOfRuns(Body().Slice(Segment().start, Segment().length), *presentation_);
    rtfbox::Editor editor;
    editor.SetRTF(reopened);
    // The words before the link take 21 characters and "Anleitung" 9, so the caret goes to 29,
    // just before the final "g". Text typed there is inside the linked run and not at its edge.
    editor.Selection().MoveTo(static_cast<int32_t>(std::string("Lesen Sie zuerst die Anleitung").size()) - 1, false);
    editor.Selection().TypeText("xx");
    Write(editor.RTF(), "de-DE");
    ASSERT_EQ(Body().runs.size(), 3u);
    EXPECT_EQ(Body().runs[1].text, "Anleitunxxg");
    EXPECT_EQ(Body().runs[1].format.link, linked_.link);

    // The segment was written twice. What comes back must be the English source of the first
    // write, with its formats, and not the German text that the second write replaced.
    addin::RestoreSource(*presentation_, *walker_, Segment());
    ASSERT_EQ(Body().runs.size(), 3u);
    EXPECT_EQ(Body().runs[1].text, "online guide");
    EXPECT_EQ(Body().runs[1].format, linked_);
    EXPECT_EQ(Body().runs[0].format, plain_);
}

TEST_F(TargetWriter, AFieldStaysAFieldWhereItShowsItsTextAndTypedTextStaysText) {
    RunFormat field = plain_;
    field.field = "slidenum";
    Body().runs = {TextRun{"Slide ", plain_, nullptr}, TextRun{"3", field, nullptr}, TextRun{" ends.", plain_, nullptr}};
    struct Case {
        const char* name;
        std::vector<std::string> words;
        std::vector<std::pair<std::string, bool>> expected;  // text, is a field
    };
    // The field shows "3". In the second case the typed words still contain it, so "Nr. 3." is
    // split into three runs with the field in the middle; "drei" does not contain it, so nothing
    // is left for the field to show and the words become plain text.
    const Case cases[] = {
        {"the field left alone", {"Folie ", "3", " endet."}, {{"Folie ", false}, {"3", true}, {" endet.", false}}},
        {"text typed around it", {"Folie ", "Nr. 3.", " endet."}, {{"Folie ", false}, {"Nr. ", false}, {"3", true}, {".", false}, {" endet.", false}}},
        {"its text typed over", {"Folie ", "drei", " endet."}, {{"Folie ", false}, {"drei", false}, {" endet.", false}}},
    };
    const std::vector<TextRun> source = Body().runs;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Body().runs = source;
        segment_.reset();
        Write(TypedOver(c.words));
        std::vector<std::pair<std::string, bool>> runs;
        for (const TextRun& run : Body().runs) runs.emplace_back(run.text, !run.format.field.empty());
        EXPECT_EQ(runs, c.expected);
        // The record has to go before the next case puts the source runs back. If it stayed on the
        // shape, the walk would take the restored text for a translated segment and not offer it.
        DeleteKeptSource(*presentation_->Slides()[0]->Content().Shapes()[0], *Segment().record);
    }
}

TEST_F(TargetWriter, ARightToLeftTargetLanguageTurnsTheParagraphAndTheSourceTurnsItBack) {
    Write(TypedOver({"اقرأ ", "الدليل", " أولاً."}), "ar-SA");
    EXPECT_TRUE(Body().rightToLeft);
    EXPECT_EQ(Body().runs[1].format.language, "ar-SA");
    EXPECT_EQ(Body().runs[1].format.link, linked_.link);
    addin::RestoreSource(*presentation_, *walker_, Segment());
    EXPECT_FALSE(Body().rightToLeft);
    EXPECT_EQ(Body().runs[1].format.language, "en-US");
}

TEST(WrittenRightToLeft, LanguagesAndScripts) {
    // A script named in the tag decides before the language does: "az-Arab" runs right to left and
    // "ku-Latn-TR" does not. Case makes no difference, as "AR-eg" shows, and an empty tag counts
    // as left to right.
    const std::pair<const char*, bool> cases[] = {
        {"ar", true},     {"ar-SA", true},     {"he-IL", true},  {"fa-IR", true},  {"ur-PK", true}, {"yi", true},
        {"az-Arab", true}, {"ku-Latn-TR", false}, {"en-US", false}, {"de-DE", false}, {"", false},    {"AR-eg", true},
    };
    for (const auto& [tag, expected] : cases) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(addin::WrittenRightToLeft(tag), expected);
    }
}

}  // namespace
