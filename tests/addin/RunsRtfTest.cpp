// Runs to RTF and back: every attribute the window edits survives, scheme colours come back as
// scheme colours, and a target's paragraph ends stay inside the paragraph.
#include <gtest/gtest.h>

#include <functional>

#include "addin/RunsRtf.h"
#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

using namespace powerpoint;

namespace {

// Writes runs as RTF with RtfOfRuns, reads them back with RunsOfRtf or BoxRunsOfRtf, and compares
// text and format run by run. The fixture's presentation supplies the colour scheme and goes into
// both directions. Reading also takes a model format, which fills in properties the RTF does not
// carry. Some tests step in between with ReadRtf and WriteRtf, to see what the box would show or
// to imitate an edit made there.
class RunsRtf : public ::testing::Test {
protected:
    RunsRtf() : presentation_(automation::New<Presentation>(nullptr, "Presentation1")) {
        // Scheme colours are stored as an index, so the presentation needs a scheme for them to
        // refer to.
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
    // Has to come back as an index into the scheme. The plain RGB value it stands for would make
    // the format comparison fail.
    rich.colour = TextColour::FromScheme(2);
    RunFormat red = plain;
    red.colour = TextColour::FromRgb(Rgb(255, 0, 0));
    // The three formats differ, so the runs cannot merge on the way back. The texts add characters
    // outside ASCII and blanks at run edges, which must survive too.
    const std::vector<TextRun> runs{{"Größe ", plain, nullptr}, {"x²", rich, nullptr}, {" rot", red, nullptr}};

    const auto back = addin::RunsOfRtf(addin::RtfOfRuns(runs, *presentation_), *presentation_, plain);
    ASSERT_EQ(back.size(), 3u);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        SCOPED_TRACE(runs[i].text);
        EXPECT_EQ(back[i].text, runs[i].text);
        EXPECT_EQ(back[i].format, runs[i].format);  // the language comes from the model format
    }
}

// What the box cannot show rides with the characters: each property on its own comes back, and
// strikethrough and all capitals are the box's ExtraA and ExtraB.
TEST_F(RunsRtf, WhatTheBoxCannotShowComesBackAndStrikeAndCapitalsAreExtraAAndExtraB) {
    RunFormat plain;
    plain.language = "en-US";
    // Each case changes one property of an otherwise plain run, so a failure points to that
    // property. The first link mixes blanks, semicolons, equals and percent signs, which must
    // return unaltered.
    const std::vector<std::pair<const char*, std::function<void(RunFormat&)>>> cases = {
        {"link", [](RunFormat& f) { f.link = {"https://example.com/a b;c=d%", true, "", "Tip; with = marks"}; }},
        {"slide jump", [](RunFormat& f) { f.link = {"/ppt/slides/slide2.xml", false, "ppaction://hlinksldjump", ""}; }},
        {"action only", [](RunFormat& f) { f.link = {"", true, "ppaction://hlinkshowjump?jump=nextslide", ""}; }},
        {"mouse-over link", [](RunFormat& f) { f.hover = {"/ppt/slides/slide3.xml", false, "ppaction://hlinksldjump", "Over"}; }},
        {"highlight", [](RunFormat& f) { f.highlighted = true; f.highlight = Rgb(255, 255, 0); }},
        {"small capitals", [](RunFormat& f) { f.capitals = Capitals::Small; }},
        {"all capitals", [](RunFormat& f) { f.capitals = Capitals::All; }},
        {"strike", [](RunFormat& f) { f.strike = Strike::Single; }},
        {"double strike", [](RunFormat& f) { f.strike = Strike::Double; }},
        {"spacing", [](RunFormat& f) { f.spacing = -150; }},
        {"kerning", [](RunFormat& f) { f.kerning = 1200; }},
        {"field", [](RunFormat& f) { f.field = "datetime1"; }},
        {"language", [](RunFormat& f) { f.language = "fr-CA"; }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        RunFormat marked = plain;
        change(marked);
        const std::vector<TextRun> runs{{"before ", plain, nullptr}, {"marked", marked, nullptr}, {" after", plain, nullptr}};
        const std::string rtf = addin::RtfOfRuns(runs, *presentation_);
        const rtfbox::Document document = rtfbox::ReadRtf(rtf);
        // "before " takes positions 0 to 6, so 7 is the first character of the marked run. Single
        // and double strikethrough both show as ExtraA, while small capitals do not show as
        // ExtraB.
        EXPECT_EQ(document.Format(7).extraA, marked.strike != Strike::None);
        EXPECT_EQ(document.Format(7).extraB, marked.capitals == Capitals::All);
        // The model format is another's: what the runs carry wins.
        RunFormat other;
        // Differs from every run in language and link, so a value taken from the model by mistake
        // would be noticed.
        other.language = "de-DE";
        other.link.address = "https://other.example";
        const auto back = addin::BoxRunsOfRtf(rtf, *presentation_, other);
        ASSERT_EQ(back.size(), 3u);
        for (std::size_t i = 0; i < runs.size(); ++i) {
            // The unmarked runs count as carried as well, which keeps the model's link off them.
            EXPECT_TRUE(back[i].carried);
            EXPECT_EQ(back[i].run.text, runs[i].text);
            EXPECT_EQ(back[i].run.format, runs[i].format);
        }
    }
}

TEST_F(RunsRtf, TheBoxsOwnStrikeAndCapitalsWinOverWhatTheCharactersCarry) {
    RunFormat small;
    small.capitals = Capitals::Small;
    small.strike = Strike::Double;
    rtfbox::Document document = rtfbox::ReadRtf(addin::RtfOfRuns({{"word", small, nullptr}}, *presentation_));
    // Copies the format of the first character together with whatever it carries, then changes
    // only the two visible flags, as an edit in the box would.
    rtfbox::CharFormat shown = document.Format(0);
    shown.extraB = true;   // all capitals turned on in the box
    shown.extraA = false;  // strikethrough turned off
    rtfbox::Document edited;
    edited.Append("word", shown);
    const auto back = addin::RunsOfRtf(rtfbox::WriteRtf(edited), *presentation_, {});
    ASSERT_EQ(back.size(), 1u);
    // If the carried values won, this would give small capitals and a double strikethrough.
    EXPECT_EQ(back[0].format.capitals, Capitals::All);
    EXPECT_EQ(back[0].format.strike, Strike::None);
}

TEST_F(RunsRtf, TextTypedIntoAnEmptyBoxCarriesNothingAndTakesTheModelsUnseenProperties) {
    RunFormat model;
    model.link.address = "https://example.com";
    model.language = "en-GB";
    // This RTF is written by hand and holds no carried properties, like text typed into an empty
    // box, so link and language can only come from the model.
    const auto back = addin::BoxRunsOfRtf("{\\rtf1\\ansi typed}", *presentation_, model);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_FALSE(back[0].carried);
    EXPECT_EQ(back[0].run.format.link, model.link);
    EXPECT_EQ(back[0].run.format.language, "en-GB");
}

TEST_F(RunsRtf, ATargetsParagraphEndsBecomeLineBreaksAndAFinalOneGoes) {
    // RTF counts font size in half points, so fs24 is 12 points. The blank after each control word
    // only ends that word and is not text, hence no blanks around the breaks in the result.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 one\\par two\\line three\\par}";
    const auto runs = addin::RunsOfRtf(rtf, *presentation_, {});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "one\vtwo\vthree");
    EXPECT_EQ(runs[0].format.size, 12.0f);
    // Empty input gives no runs at all, not one run with empty text.
    EXPECT_TRUE(addin::RunsOfRtf("", *presentation_, {}).empty());
}

}  // namespace
