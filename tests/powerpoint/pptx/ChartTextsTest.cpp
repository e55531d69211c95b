// A chart's cached names as texts of the chart: read once however many series repeat them,
// written into every cache and into the embedded workbook's cell, found through its formula.
#include <gtest/gtest.h>

#include "PptxTestSupport.h"
#include "powerpoint/pptx/EmbeddedWorkbook.h"

using namespace powerpoint;

namespace {

TEST(EmbeddedWorkbook, APointOfARangeIsItsCell) {
    const struct {
        const char* range;
        int point;
        const char* cell;
    } cases[] = {
        {"$B$1", 0, "B1"},      {"$B$1", 1, ""},        {"$A$2:$A$5", 0, "A2"},  {"$A$2:$A$5", 3, "A5"}, {"$A$2:$A$5", 4, ""},
        {"$B$1:$D$1", 2, "D1"}, {"A2:B3", 0, ""},       {"$Z$9:$AB$9", 2, "AB9"}, {"", 0, ""},          {"$A$0", 0, ""},
        {"$1$A", 0, ""},        {"$A$2:$A$5", -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.range) + " " + std::to_string(c.point));
        EXPECT_EQ(pptx::CellOfPoint(c.range, c.point), c.cell);
    }
}

class ChartTexts : public pptxtest::ProgramTest {};

TEST_F(ChartTexts, NamesAreTextsOfTheChartAndGoBackIntoTheCachesAndTheWorkbook) {
    Presentation& deck = OpenFile(std::string(PPTX_FIXTURES) + "/chart-sales.pptx");
    Shape& chart = *deck.Slides()[0]->Content().Shapes()[1];
    std::vector<std::string> texts;
    pptxtest::CollectTexts(chart, texts);
    // The formatted title, then each series' name and the categories once.
    EXPECT_EQ(texts, (std::vector<std::string>{"Sales", "Free Users", "North", "South", "West", "Paid Users", "User chart",
                                               "Users by region and plan"}));
    // Each item says what it is, for the translator's note.
    EXPECT_EQ(chart.GroupItems()[0]->Name(), "Users Chart text 1");
    EXPECT_EQ(chart.GroupItems()[1]->Name(), "Users Chart series name");
    EXPECT_EQ(chart.GroupItems()[2]->Name(), "Users Chart category name");
    // "South", the second category, in another language.
    chart.GroupItems()[3]->Text()->paragraphs[0].runs[0].text = "Süd";
    const std::string path = dir().File("renamed.pptx");
    deck.SaveAs(path);

    const pptxtest::Parts parts = pptxtest::Unzip(testsupport::ReadFile(path));
    const std::string& cached = parts.at("ppt/charts/chart1.xml");
    EXPECT_EQ(cached.find("<c:v>South</c:v>"), std::string::npos);
    std::size_t caches = 0;
    for (std::size_t at = cached.find("<c:v>Süd</c:v>"); at != std::string::npos; at = cached.find("<c:v>Süd</c:v>", at + 1)) ++caches;
    EXPECT_EQ(caches, 2u);  // both series cache the categories
    const pptxtest::Parts workbook = pptxtest::Unzip(parts.at("ppt/embeddings/Microsoft_Excel_Worksheet1.xlsx"));
    EXPECT_NE(workbook.at("xl/sharedStrings.xml").find("<si><t>Süd</t></si>"), std::string::npos);
    // A3 is the second category's cell; the new string is the sixth.
    EXPECT_NE(workbook.at("xl/worksheets/sheet1.xml").find("<c r=\"A3\" t=\"s\"><v>5</v></c>"), std::string::npos)
        << workbook.at("xl/worksheets/sheet1.xml");
    EXPECT_EQ(OpenFile(path).Slides()[0]->Content().Shapes()[1]->GroupItems()[3]->Text()->paragraphs[0].Text(), "Süd");
}

}  // namespace
