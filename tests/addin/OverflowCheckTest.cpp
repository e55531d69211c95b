// The overflow check on Qt's text engine: boxes whose German translation no longer fits, boxes
// that shrink their text, boxes that grow, a missing font substituted; and the line counts
// against LibreOffice's own layout of the same boxes (its PDF read with pdftotext).
#include "addin/OverflowCheck.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "addin/KeptSources.h"
#include "powerpoint/BoxLayout.h"
#include "platform/qt/QtTextMeasurer.h"
#include "powerpoint/Application.h"
#include "powerpoint/Presentations.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;

namespace {

// DejaVu Sans is on every machine the project builds on (scripts/packages.d/fonts.txt).
RunFormat Face(const char* font = "DejaVu Sans", float size = 24) {
    RunFormat format;
    format.fontName = font;
    format.size = size;
    format.language = "de-DE";
    return format;
}

// A translated box: its text with a kept source, as the add-in leaves it.
Shape& AddTranslatedBox(Slide& slide, const std::string& text, ShapeBounds bounds, RunFormat format = Face()) {
    Shape& shape = slide.Content().AddTextBox("Box", {text}, format);
    shape.SetBounds(bounds);
    addin::KeptSource record;
    record.paragraph = 0;
    record.length = text.size();
    record.sourceRtf = "{\\rtf1 source}";
    addin::WriteKeptSource(shape, record);
    return shape;
}

// Texts of growing length, each word a German one of ordinary length.
std::vector<std::string> GrowingTexts() {
    const std::string words =
        "Die Umsätze des dritten Quartals übertrafen unsere Erwartungen deutlich und die Kosten blieben trotz "
        "steigender Preise stabil während neue Märkte in Europa erschlossen wurden und das Team weiter wuchs";
    std::vector<std::string> texts;
    std::istringstream in(words);
    std::vector<std::string> all{std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
    for (std::size_t count : {2u, 5u, 9u, 14u, 20u, 27u}) {
        std::string text;
        for (std::size_t i = 0; i < count && i < all.size(); ++i) text += (i ? " " : "") + all[i];
        texts.push_back(text);
    }
    return texts;
}

constexpr ShapeBounds kBox{72, 72, 360, 110};

class OverflowCheck : public ::testing::Test {
protected:
    automation::Ref<Presentation> deck_ = automation::New<Presentation>(nullptr, "Presentation1");
    platform::qt::QtTextMeasurer measurer_;
};

TEST_F(OverflowCheck, ABoxThatNoLongerFitsIsReportedWithLinesAndPercent) {
    Slide& slide = deck_->AddSlide();
    AddTranslatedBox(slide, "Umsatz", kBox);
    AddTranslatedBox(slide, GrowingTexts().back(), kBox);
    const std::vector<addin::BoxOverflow> overflows = addin::FindOverflows(*deck_, measurer_);
    ASSERT_EQ(overflows.size(), 1u);
    const addin::BoxOverflow& overflow = overflows.front();
    EXPECT_EQ(overflow.boxId, "slide1-sh2");
    EXPECT_EQ(overflow.slide, 1);
    EXPECT_GT(overflow.linesNeeded, overflow.linesThatFit);
    EXPECT_GE(overflow.linesThatFit, 2);  // 110 pt less insets holds a few lines of 24 pt
    EXPECT_GT(overflow.percentOver, 0);
    EXPECT_FALSE(overflow.scaleNeededPercent);
    EXPECT_TRUE(overflow.substitutions.empty());
}

TEST_F(OverflowCheck, AShrinkingBoxGetsTheScaleItNeedsAndAGrowingOneNothing) {
    // Boxes read back from a file, where their autofit is written.
    Slide& slide = deck_->AddSlide();
    AddTranslatedBox(slide, GrowingTexts().back(), kBox);
    AddTranslatedBox(slide, GrowingTexts().back(), kBox);
    testsupport::TempDir dir;
    const std::string file = dir.File("autofit.pptx");
    deck_->SaveAs(file);
    // The written boxes are made to shrink and to grow, as PowerPoint writes them.
    const std::string unzip = "cd " + dir.path() + " && mkdir x && cd x && unzip -q ../autofit.pptx && " +
                              "sed -i '0,/<a:bodyPr\\([^>]*\\)\\/>/s//<a:bodyPr\\1><a:normAutofit\\/><\\/a:bodyPr>/' ppt/slides/slide1.xml && " +
                              "sed -i '0,/<a:bodyPr\\([^>]*\\)\\/>/s//<a:bodyPr\\1><a:spAutoFit\\/><\\/a:bodyPr>/' ppt/slides/slide1.xml && " +
                              "zip -q -r ../autofit2.pptx .";
    if (std::system(unzip.c_str()) != 0) GTEST_SKIP() << "zip and unzip are needed to edit the deck";
    auto app = Application::Start();
    Presentation& read = app->GetPresentations().Open(dir.File("autofit2.pptx"), true, false, false);
    const std::vector<addin::BoxOverflow> overflows = addin::FindOverflows(read, measurer_);
    ASSERT_EQ(overflows.size(), 1u);
    ASSERT_TRUE(overflows.front().scaleNeededPercent);
    EXPECT_LT(*overflows.front().scaleNeededPercent, 100);
    EXPECT_GT(*overflows.front().scaleNeededPercent, 25);
    // At that scale the text fits; a little larger it does not.
    const Shape& box = *read.Slides()[0]->Content().Shapes()[0];
    const double scale = *overflows.front().scaleNeededPercent / 100.0;
    const double room = kBox.height - 7.2;
    EXPECT_LE(addin::MeasureFrame(box, *box.Text(), measurer_, scale).heightPoints, room + 0.5);
    EXPECT_GT(addin::MeasureFrame(box, *box.Text(), measurer_, scale + 0.05).heightPoints, room);
    read.Close();
    app->Quit();
}

TEST_F(OverflowCheck, AMissingFontIsSubstitutedAndSaidSo) {
    Slide& slide = deck_->AddSlide();
    AddTranslatedBox(slide, GrowingTexts().back(), kBox, Face("Pelorin Missing Face"));
    const std::vector<addin::BoxOverflow> overflows = addin::FindOverflows(*deck_, measurer_);
    ASSERT_EQ(overflows.size(), 1u);
    ASSERT_EQ(overflows.front().substitutions.size(), 1u);
    EXPECT_EQ(overflows.front().substitutions.front().asked, "Pelorin Missing Face");
    EXPECT_FALSE(overflows.front().substitutions.front().used.empty());
}

TEST_F(OverflowCheck, APlaceholderTakesItsLayoutFromItsMaster) {
    auto app = Application::Start();
    Presentation& deck = app->GetPresentations().Open(PELORIN_TEST_DECK, true, false, false);
    // The title states no autofit or insets of its own; the master's title says shrink.
    const BoxLayout title = BoxLayoutOf(*deck.Slides()[0]->Content().Shapes()[0]);
    EXPECT_EQ(title.autofit, Autofit::ShrinkText);
    EXPECT_DOUBLE_EQ(title.insetLeft, 7.2);
    EXPECT_DOUBLE_EQ(title.insetTop, 3.6);
    // A box built here has a new text box's defaults.
    Slide& slide = deck_->AddSlide();
    const BoxLayout fresh = BoxLayoutOf(AddTranslatedBox(slide, "Umsatz", kBox));
    EXPECT_EQ(fresh.autofit, Autofit::None);
    EXPECT_TRUE(fresh.wrap);
    deck.Close();
    app->Quit();
}

// LibreOffice lays the same boxes out: each text on a slide of its own, exported as PDF, whose
// lines pdftotext lists with their boxes. The two engines may differ where a word ends within a
// hair of the box's edge (their advance widths are rounded differently, and LibreOffice places
// glyphs on a grid of its own), where LibreOffice hyphenates (it does not by default) and for
// a face that only one of them substitutes; the texts here keep clear of those.
TEST_F(OverflowCheck, LineCountsAgreeWithLibreOffice) {
    if (std::system("command -v soffice >/dev/null && command -v pdftotext >/dev/null") != 0) {
        GTEST_SKIP() << "LibreOffice and pdftotext (poppler-utils) are needed";
    }
    const std::vector<std::string> texts = GrowingTexts();
    for (const std::string& text : texts) AddTranslatedBox(deck_->AddSlide(), text, kBox);
    testsupport::TempDir dir;
    deck_->SaveAs(dir.File("growing.pptx"));
    const std::string convert = "cd " + dir.path() + " && HOME=" + dir.path() +
                                " soffice -env:UserInstallation=file://" + dir.path() +
                                "/profile --headless --convert-to pdf growing.pptx >/dev/null 2>&1 && "
                                "pdftotext -bbox-layout growing.pdf growing.html";
    ASSERT_EQ(std::system(convert.c_str()), 0) << "LibreOffice could not export the deck";
    const std::string layout = testsupport::ReadFile(dir.File("growing.html"));
    // One <page> a slide; the lines of its one box.
    std::vector<int> libreOffice;
    const std::regex page("<page[^>]*>([\\s\\S]*?)</page>");
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), page); it != std::sregex_iterator(); ++it) {
        const std::string content = (*it)[1];
        int lines = 0;
        for (std::size_t at = content.find("<line"); at != std::string::npos; at = content.find("<line", at + 1)) ++lines;
        libreOffice.push_back(lines);
    }
    ASSERT_EQ(libreOffice.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        const Shape& box = *deck_->Slides()[i]->Content().Shapes()[0];
        EXPECT_EQ(addin::MeasureFrame(box, *box.Text(), measurer_).lines, libreOffice[i]);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
