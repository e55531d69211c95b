// A run that states nothing shows what the nearest place of its chain says: the layout's
// placeholder before the master's, the master's placeholder before its text styles. The
// layered-formats fixture sets size, font, colour, weight and bullet differently on each, so a
// chain read in another order shows other values. Read from the file, in the editing window's
// source box, and after an XLIFF merge written to a file and read again.
#include <gtest/gtest.h>

#include <algorithm>

#include "PptxTestSupport.h"
#include "addin/KeptSources.h"
#include "addin/PresentationSegments.h"
#include "addin/RunsRtf.h"
#include "addin/XliffExtract.h"
#include "addin/XliffMerge.h"
#include "addin/XliffReader.h"
#include "addin/XliffWriter.h"

using namespace powerpoint;

namespace {

struct Expected {
    const char* text;
    const char* font;
    float size;
    bool bold, italic, underline;
    uint32_t colour;
};

// The slide's title and its body's three levels, and whose formatting each shows.
const Expected kParagraphs[] = {
    {"Layers of formatting", "Layout Title Font", 36, true, true, false, Rgb(0xCC, 0x00, 0x00)},           // layout; italic from the master's placeholder
    {"The layout decides this point.", "Layout Body Font", 20, true, true, false, Rgb(0xCC, 0x00, 0x00)},  // layout; italic from the master's placeholder
    {"The master decides this one.", "Master Second Font", 11, true, false, false, Rgb(0x00, 0x00, 0xAA)},  // master's placeholder, level 2
    {"The master's text style decides the last.", "Style Third Font", 24, false, false, true, Rgb(0x88, 0x44, 0x00)},  // body style, level 3
};

class InheritedFormat : public pptxtest::ProgramTest {
protected:
    std::string Fixture() const { return std::string(PPTX_FIXTURES) + "/layered-formats.pptx"; }

    // The slide's paragraphs in reading order.
    static std::vector<const Paragraph*> ParagraphsOf(const Presentation& presentation) {
        std::vector<const Paragraph*> out;
        for (const auto& shape : presentation.Slides()[0]->Content().Shapes()) {
            for (const Paragraph& paragraph : shape->Text()->paragraphs) out.push_back(&paragraph);
        }
        return out;
    }

    static void ExpectShows(const RunFormat& format, const Presentation& presentation, const Expected& expected) {
        EXPECT_EQ(format.fontName, expected.font);
        EXPECT_EQ(format.size, expected.size);
        EXPECT_EQ(format.bold, expected.bold);
        EXPECT_EQ(format.italic, expected.italic);
        EXPECT_EQ(format.underline, expected.underline);
        EXPECT_EQ(presentation.RgbOf(format.colour), expected.colour);
    }

    // What the source box shows of runs: their RTF read back over a format that shares nothing.
    static RunFormat InTheBox(const std::string& rtf, const Presentation& presentation) {
        RunFormat unrelated;
        unrelated.fontName = "Unrelated";
        unrelated.size = 7;
        const std::vector<TextRun> runs = addin::RunsOfRtf(rtf, presentation, unrelated);
        EXPECT_EQ(runs.size(), 1u);
        return runs.empty() ? unrelated : runs.front().format;
    }

    addin::Segmenter segmenter_ = addin::Segmenter::FromFile(ADDIN_SEGMENTATION_RULES);
};

TEST_F(InheritedFormat, EachRunShowsTheNearestPlaceInTheFileAndInTheSourceBox) {
    Presentation& deck = OpenFile(Fixture());
    const std::vector<const Paragraph*> paragraphs = ParagraphsOf(deck);
    ASSERT_EQ(paragraphs.size(), std::size(kParagraphs));
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        SCOPED_TRACE(kParagraphs[p].text);
        ASSERT_EQ(paragraphs[p]->runs.size(), 1u);
        EXPECT_EQ(paragraphs[p]->Text(), kParagraphs[p].text);
        ExpectShows(paragraphs[p]->runs[0].format, deck, kParagraphs[p]);
        ExpectShows(InTheBox(addin::RtfOfRuns(paragraphs[p]->runs, deck), deck), deck, kParagraphs[p]);
    }
}

TEST_F(InheritedFormat, MergedTargetsShowTheSameAfterSavingAndTheirKeptSourcesToo) {
    Presentation& deck = OpenFile(Fixture());
    std::string xliff = addin::WriteXliff({"layered-formats.pptx", "en-US", "de-DE"},
                                          addin::ExtractUnits(deck, addin::CollectSegments(deck, segmenter_), {}, {}), addin::XliffVersion::V1_2);
    for (std::size_t at = xliff.find("<source>"); at != std::string::npos; at = xliff.find("<source>", at + 1)) {
        const std::size_t end = xliff.find("</source>", at);
        const std::string source = xliff.substr(at + 8, end - at - 8);
        xliff.insert(end + 9, "<target>DE " + source + "</target>");
    }
    const addin::MergeOutcome outcome = addin::MergeXliff(deck, segmenter_, addin::ReadXliff(xliff, 1u << 20), false);
    ASSERT_EQ(outcome.merged, static_cast<int>(std::size(kParagraphs)));
    const std::string mergedPath = dir().File("merged.pptx");
    deck.SaveAs(mergedPath);

    Presentation& merged = OpenFile(mergedPath);
    const std::vector<const Paragraph*> paragraphs = ParagraphsOf(merged);
    ASSERT_EQ(paragraphs.size(), std::size(kParagraphs));
    std::vector<std::string> keptSources;
    for (const auto& shape : merged.Slides()[0]->Content().Shapes()) {
        for (const addin::KeptSource& kept : addin::KeptSourcesOf(*shape)) keptSources.push_back(kept.sourceRtf);
    }
    ASSERT_EQ(keptSources.size(), std::size(kParagraphs));
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        SCOPED_TRACE(kParagraphs[p].text);
        EXPECT_EQ(paragraphs[p]->Text(), std::string("DE ") + kParagraphs[p].text);
        ExpectShows(paragraphs[p]->runs[0].format, merged, kParagraphs[p]);
        EXPECT_EQ(paragraphs[p]->runs[0].format.language, "de-DE");
    }
    // The source box of a translated segment shows its kept source, formatted as the original.
    for (const Expected& expected : kParagraphs) {
        SCOPED_TRACE(expected.text);
        const auto kept = std::find_if(keptSources.begin(), keptSources.end(),
                                       [&](const std::string& rtf) { return rtf.find(expected.font) != std::string::npos; });
        ASSERT_NE(kept, keptSources.end());
        ExpectShows(InTheBox(*kept, merged), merged, expected);
    }
}

}  // namespace
