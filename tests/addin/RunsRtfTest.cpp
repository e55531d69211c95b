// Runs to RTF and back: every attribute the window edits survives, scheme colours come back as
// scheme colours, and a target's paragraph ends stay inside the paragraph.
#include <gtest/gtest.h>

#include "addin/RunsRtf.h"

using namespace powerpoint;

namespace {

class RunsRtf : public ::testing::Test {
protected:
    RunsRtf() : presentation_(automation::New<Presentation>(nullptr, "Presentation1")) {
        presentation_->SetColourScheme({Rgb(255, 255, 255), Rgb(0, 0, 0), Rgb(0, 0, 255)});
    }
    automation::Ref<Presentation> presentation_;
};

TEST_F(RunsRtf, FormatsSurviveTheRoundTrip) {
    RunFormat plain;
    plain.fontName = "Times New Roman";
    plain.size = 20;
    plain.language = "de-DE";
    RunFormat rich = plain;
    rich.bold = rich.italic = rich.underline = rich.shadow = rich.emboss = true;
    rich.baselineOffset = 30;
    rich.charset = 1;
    rich.colour = TextColour::FromScheme(2);
    RunFormat red = plain;
    red.colour = TextColour::FromRgb(Rgb(255, 0, 0));
    const std::vector<TextRun> runs{{"Größe ", plain, nullptr}, {"x²", rich, nullptr}, {" rot", red, nullptr}};

    const auto back = addin::RunsOfRtf(addin::RtfOfRuns(runs, *presentation_), *presentation_, plain);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i].text);
        EXPECT_EQ(back[i].text, runs[i].text);
        EXPECT_EQ(back[i].format, runs[i].format);  // the language comes from the model format
    }
}

TEST_F(RunsRtf, ATargetsParagraphEndsBecomeLineBreaksAndAFinalOneGoes) {
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 one\\par two\\line three\\par}";
    const auto runs = addin::RunsOfRtf(rtf, *presentation_, {});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "one\vtwo\vthree");
    EXPECT_EQ(runs[0].format.size, 12.0f);
    EXPECT_TRUE(addin::RunsOfRtf("", *presentation_, {}).empty());
}

}  // namespace
