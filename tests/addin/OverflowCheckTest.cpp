// The overflow check on Qt's text engine: boxes whose German translation no longer fits, boxes
// that shrink their text, boxes that grow, a missing font substituted, table cells, rotated and
// vertical text; and the line counts against LibreOffice's own layout of the same boxes, cells
// and bulleted paragraphs (its PDF read with pdftotext).
#include "addin/OverflowCheck.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "addin/KeptSources.h"
#include "addin/QualityCheck.h"
#include "addin/QualityReportHtml.h"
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
const std::string kLayoutsDeck = PELORIN_LAYOUTS_DECK;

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

// A line LibreOffice laid out, in points on its page.
struct LaidOutLine {
    double left = 0, top = 0;
};

// The lines of each page of `deck` (a file in `dir`) as LibreOffice lays them out: its PDF
// export, whose lines pdftotext lists with their boxes. Nothing when LibreOffice or pdftotext is
// missing.
std::optional<std::vector<std::vector<LaidOutLine>>> LibreOfficeLines(const testsupport::TempDir& dir, const std::string& deck) {
    if (std::system("command -v soffice >/dev/null && command -v pdftotext >/dev/null") != 0) return std::nullopt;
    const std::string stem = deck.substr(0, deck.rfind('.'));
    const std::string convert = "cd " + dir.path() + " && HOME=" + dir.path() + " soffice -env:UserInstallation=file://" +
                                dir.path() + "/profile --headless --convert-to pdf " + deck + " >/dev/null 2>&1 && " +
                                "pdftotext -bbox-layout " + stem + ".pdf " + stem + ".html";
    if (std::system(convert.c_str()) != 0) ADD_FAILURE() << "LibreOffice could not export " << deck;
    const std::string layout = testsupport::ReadFile(dir.File(stem + ".html"));
    std::vector<std::vector<LaidOutLine>> pages;
    const std::regex page("<page[^>]*>([\\s\\S]*?)</page>");
    const std::regex line("<line xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"");
    for (auto it = std::sregex_iterator(layout.begin(), layout.end(), page); it != std::sregex_iterator(); ++it) {
        const std::string content = (*it)[1];
        std::vector<LaidOutLine>& lines = pages.emplace_back();
        for (auto at = std::sregex_iterator(content.begin(), content.end(), line); at != std::sregex_iterator(); ++at) {
            lines.push_back({std::stod((*at)[1]), std::stod((*at)[2])});
        }
    }
    return pages;
}

constexpr const char* kLibreOfficeNeeded = "LibreOffice and pdftotext (poppler-utils) are needed";

// LibreOffice lays the same boxes out: each text on a slide of its own. The two engines may
// differ where a word ends within a hair of the box's edge (their advance widths are rounded
// differently, and LibreOffice places glyphs on a grid of its own), where LibreOffice hyphenates
// (it does not by default) and for a face that only one of them substitutes; the texts here
// keep clear of those.
TEST_F(OverflowCheck, LineCountsAgreeWithLibreOffice) {
    const std::vector<std::string> texts = GrowingTexts();
    for (const std::string& text : texts) AddTranslatedBox(deck_->AddSlide(), text, kBox);
    testsupport::TempDir dir;
    deck_->SaveAs(dir.File("growing.pptx"));
    const auto libreOffice = LibreOfficeLines(dir, "growing.pptx");
    if (!libreOffice) GTEST_SKIP() << kLibreOfficeNeeded;
    ASSERT_EQ(libreOffice->size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i]);
        const Shape& box = *deck_->Slides()[i]->Content().Shapes()[0];
        EXPECT_EQ(addin::MeasureFrame(box, *box.Text(), measurer_).lines, static_cast<int>((*libreOffice)[i].size()));
    }
}

// The fixture's tables (slides 1-6) and bulleted boxes (slides 7-12) hold the growing texts,
// and slides 14-16 a box of each kind of vertical text (the rotated box beside them is compared
// with a plain one below, not here).
// LibreOffice grows a table's row to hold its text, as the presentation program does, so the
// cell's lines are those in its column below its row's top, however far down they reach. Beyond
// the differences above: LibreOffice sets a bullet on the first line's start and the text after
// it at the margin (or right after the bullet where that reaches past the margin), as the check
// does; the presentation program would move such a text on to its next tab stop instead, which
// none of these bullets needs. A bullet taller than its text makes LibreOffice's first line
// taller, which changes heights, not line counts.
TEST_F(OverflowCheck, CellAndBulletLineCountsAgreeWithLibreOffice) {
    testsupport::TempDir dir;
    std::filesystem::copy_file(kLayoutsDeck, dir.File("layouts.pptx"));
    const auto libreOffice = LibreOfficeLines(dir, "layouts.pptx");
    if (!libreOffice) GTEST_SKIP() << kLibreOfficeNeeded;
    auto app = Application::Start();
    Presentation& deck = app->GetPresentations().Open(kLayoutsDeck, true, false, false);
    ASSERT_EQ(libreOffice->size(), deck.Slides().size());
    const std::size_t compared[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15};  // from 0
    for (const std::size_t i : compared) {
        const std::vector<LaidOutLine>& page = (*libreOffice)[i];
        const Shape& shape = *deck.Slides()[i]->Content().Shapes()[0];
        if (const Table* table = shape.GetTable()) {
            const TableGrid grid = TableGridOf(shape);
            const double columnRight = shape.Bounds()->left + grid.columnWidths[0];
            const double rowTop = shape.Bounds()->top + grid.rowHeights[0];
            SCOPED_TRACE("slide " + std::to_string(i + 1) + ": " + table->Cell(1, 0).text.Text());
            const auto inCell = std::count_if(page.begin(), page.end(), [&](const LaidOutLine& line) {
                return line.left < columnRight && line.top > rowTop;
            });
            EXPECT_EQ(addin::MeasureCell(shape, 1, 0, table->Cell(1, 0).text, measurer_).lines, static_cast<int>(inCell));
        } else {
            SCOPED_TRACE("slide " + std::to_string(i + 1) + ": " + shape.Text()->Text());
            EXPECT_EQ(addin::MeasureFrame(shape, *shape.Text(), measurer_).lines, static_cast<int>(page.size()));
        }
    }
    deck.Close();
    app->Quit();
}

class FixtureOverflows : public OverflowCheck {
protected:
    FixtureOverflows() : app_(Application::Start()), deck_(app_->GetPresentations().Open(kLayoutsDeck, true, false, false)) {}
    ~FixtureOverflows() override {
        deck_.Close();
        app_->Quit();
    }
    Shape& Named(int slide, const std::string& name) {
        for (const auto& shape : deck_.Slides()[static_cast<std::size_t>(slide - 1)]->Content().Shapes())
            if (shape->Name() == name) return *shape;
        throw std::runtime_error("no shape " + name);
    }
    // Marks a box, or one of a table's cells, as translated.
    static void Translated(Shape& shape, int row = -1, int column = -1) {
        addin::KeptSource record;
        record.row = row;
        record.column = column;
        record.length = 1;
        record.sourceRtf = "{\\rtf1 source}";
        addin::WriteKeptSource(shape, record);
    }
    automation::Ref<Application> app_;
    Presentation& deck_;
};

TEST_F(FixtureOverflows, ACellThatMakesItsTableOutgrowItsFrameIsReportedAtTheCell) {
    // Two words fit the lower-left cell; twenty-seven grow its row and the table with it.
    Translated(Named(1, "Table 1"), 1, 0);
    Translated(Named(6, "Table 1"), 1, 0);
    Translated(Named(6, "Table 1"), 0, 0);  // "Bereich" still fits its cell
    const std::vector<addin::BoxOverflow> overflows = addin::FindOverflows(deck_, measurer_);
    ASSERT_EQ(overflows.size(), 1u);
    const addin::BoxOverflow& cell = overflows.front();
    EXPECT_EQ(cell.boxId, "slide6-sh1-r2c1");
    EXPECT_EQ(cell.place, "Slide 6, Table 1, cell 2/1");
    EXPECT_EQ(cell.slide, 6);
    EXPECT_EQ(cell.row, 1);
    EXPECT_EQ(cell.column, 0);
    // Outlined where the cell is, not around the whole table.
    EXPECT_DOUBLE_EQ(cell.bounds.left, 72);
    EXPECT_DOUBLE_EQ(cell.bounds.top, 72 + 28.8);
    EXPECT_DOUBLE_EQ(cell.bounds.width, 144);
    EXPECT_DOUBLE_EQ(cell.bounds.height, 28.8);
    // The row holds one line less its margins; the text needs many.
    EXPECT_EQ(cell.linesThatFit, 1);
    EXPECT_GT(cell.linesNeeded, 10);
    EXPECT_GT(cell.percentOver, 500);
    ASSERT_NE(cell.frame, nullptr);
    EXPECT_EQ(cell.frame->Text(), Named(6, "Table 1").GetTable()->Cell(1, 0).text.Text());
}

TEST_F(FixtureOverflows, ACellBeingTypedIsMeasuredBesideTheOtherCellsAsTheyAre) {
    const Shape& table = Named(1, "Table 1");
    TextFrame typed = table.GetTable()->Cell(1, 0).text;
    EXPECT_FALSE(addin::CellOverflowOf(table, 1, 0, typed, measurer_));
    typed.paragraphs[0].runs[0].text = GrowingTexts().back();
    const std::optional<addin::BoxOverflow> overflow = addin::CellOverflowOf(table, 1, 0, typed, measurer_);
    ASSERT_TRUE(overflow);
    EXPECT_EQ(overflow->frame, &typed);
    // The cell beside it keeps its own short text and still fits.
    EXPECT_FALSE(addin::CellOverflowOf(table, 1, 1, table.GetTable()->Cell(1, 1).text, measurer_));
}

TEST_F(FixtureOverflows, RotationLeavesTheFitAsItIsAndVerticalTextSwapsTheBoxsSides) {
    // Each box is 288 pt along its lines and 72 pt across them, so each needs the lines the
    // plain box needs; the stacked letters are not measured at all.
    const std::optional<addin::BoxOverflow> plain = addin::OverflowOf(Named(13, "Plain 1"), *Named(13, "Plain 1").Text(), measurer_);
    ASSERT_TRUE(plain);
    const std::pair<int, const char*> boxes[] = {{13, "Rotated 1"}, {14, "Vertical 1"}, {15, "Vertical 2"}, {16, "Vertical 3"}};
    for (const auto& [slide, name] : boxes) {
        SCOPED_TRACE(name);
        Shape& box = Named(slide, name);
        const std::optional<addin::BoxOverflow> overflow = addin::OverflowOf(box, *box.Text(), measurer_);
        ASSERT_TRUE(overflow);
        EXPECT_EQ(overflow->linesNeeded, plain->linesNeeded);
        EXPECT_EQ(overflow->linesThatFit, plain->linesThatFit);
        Translated(box);
    }
    EXPECT_FALSE(addin::OverflowOf(Named(13, "Stacked 1"), *Named(13, "Stacked 1").Text(), measurer_));
    Translated(Named(13, "Plain 1"));
    Translated(Named(13, "Stacked 1"));
    const std::vector<addin::BoxOverflow> overflows = addin::FindOverflows(deck_, measurer_);
    EXPECT_EQ(overflows.size(), 5u);
    for (const addin::BoxOverflow& overflow : overflows) EXPECT_NE(overflow.shape->Name(), "Stacked 1");
}

TEST_F(FixtureOverflows, TheFindingAndTheReportMarkTheCellThatOverflows) {
    Translated(Named(6, "Table 1"), 1, 0);
    addin::QaOptions options;
    options.measurer = &measurer_;
    std::vector<addin::DeckFinding> findings =
        addin::CheckPresentation(deck_, addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES), options, {});
    std::erase_if(findings, [](const addin::DeckFinding& f) { return f.finding.check != corvane::checks::Check::Overflow; });
    ASSERT_EQ(findings.size(), 1u);
    const addin::DeckFinding& cell = findings.front();
    EXPECT_EQ(cell.unitId, "slide6-sh1-r2c1");
    EXPECT_EQ(cell.place, "Slide 6, Table 1, cell 2/1");
    EXPECT_EQ(cell.target, Named(6, "Table 1").GetTable()->Cell(1, 0).text.Text());
    ASSERT_TRUE(cell.box);
    // The page is 720 x 540 pt; the cell 144 x 28.8 pt at (72, 100.8).
    const std::string html = addin::QualityReportHtml("deck.pptx", findings, {{6, "data:image/png;base64,AAAA"}}, 720, 540);
    EXPECT_NE(html.find("style=\"left:10.000%;top:18.667%;width:20.000%;height:5.333%\""), std::string::npos);
}

TEST_F(OverflowCheck, ATableWithRoomBelowItsRowsGrowsIntoItUnseen) {
    // The table's rows state no height and its frame leaves room below them: a longer text
    // grows its row into that room, and only a text that takes the table past it is reported.
    auto app = Application::Start();
    Presentation& deck = app->GetPresentations().Open(PELORIN_TEST_DECK, true, false, false);
    Shape& table = *deck.Slides()[2]->Content().Shapes()[1];
    addin::KeptSource record;
    record.row = 1;
    record.column = 1;
    record.length = 1;
    record.sourceRtf = "{\\rtf1 source}";
    addin::WriteKeptSource(table, record);
    std::string& text = table.GetTable()->Cell(1, 1).text.paragraphs[0].runs[0].text;
    text = GrowingTexts().back();
    EXPECT_TRUE(addin::FindOverflows(deck, measurer_).empty());
    for (int i = 0; i < 3; ++i) text += " " + GrowingTexts().back();
    const std::vector<addin::BoxOverflow> overflows = addin::FindOverflows(deck, measurer_);
    ASSERT_EQ(overflows.size(), 1u);
    EXPECT_EQ(overflows.front().boxId, "slide3-sh2-r2c2");
    deck.Close();
    app->Quit();
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
