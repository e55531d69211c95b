// Another presentation program opens what this one writes: every kind of deck the tests write
// (pseudo-translated through the add-in, edited through the model, restored) is converted by
// LibreOffice Impress in one batch, and each converted file shows the text written into it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "PptxTestSupport.h"
#include "addin/PseudoTranslation.h"
#include "addin/TranslationSequence.h"
#include "powerpoint/pptx/ZipArchive.h"

using namespace powerpoint;

namespace {

struct Written {
    std::string file;      // name in the batch folder
    std::string expected;  // text the converted file must show
};

class Office : public pptxtest::ProgramTest {
protected:
    addin::Segmenter segmenter_ = addin::Segmenter::FromFile(ADDIN_SEGMENTATION_RULES);

    std::string Batch(const std::string& name) const { return dir().File("batch/" + name); }

    Written Pseudo(Presentation& presentation, const std::string& name, const std::string& firstText) {
        EXPECT_GT(addin::PseudoTranslate(presentation, segmenter_, addin::DefaultTranslationSequence()), 0) << name;
        presentation.SaveAs(Batch(name));
        return {name, "[" + addin::Accented(firstText)};
    }
};

TEST_F(Office, LibreOfficeOpensEveryWrittenDeck) {
    std::filesystem::create_directories(dir().File("batch"));
    std::vector<Written> written;

    written.push_back(Pseudo(Open(pptxtest::FullDeck(), "full.pptx"), "full-pseudo.pptx", "Welcome"));
    written.push_back(Pseudo(Open(pptxtest::PlainDeck(3), "plain.pptx"), "plain-pseudo.pptx", "Slide title 1"));
    for (const auto& [fixture, firstText] : std::vector<std::pair<std::string, std::string>>{{"pandoc-talk", "Quarterly Review"},
                                                                                          {"impress-talk", "Welcome to Impress"}}) {
        Presentation& deck = OpenFile(std::string(PPTX_FIXTURES) + "/" + fixture + ".pptx");
        written.push_back(Pseudo(deck, fixture + "-pseudo.pptx", firstText));
        Presentation& pseudo = OpenFile(Batch(fixture + "-pseudo.pptx"));
        EXPECT_GT(addin::RestoreSources(pseudo, segmenter_, addin::DefaultTranslationSequence()), 0);
        pseudo.SaveAs(Batch(fixture + "-restored.pptx"));
        written.push_back({fixture + "-restored.pptx", firstText});
    }

    // Edited through the model: every run property, tags on shapes, slides and the deck, new
    // paragraphs, a slide hidden, a diagram and a chart text changed.
    Presentation& edited = Open(pptxtest::FullDeck(), "edited.pptx");
    Place& slide = edited.Slides()[0]->Content();
    Paragraph& title = slide.Shapes()[0]->Text()->paragraphs[0];
    RunFormat format = title.runs[0].format;
    format.bold = format.italic = format.underline = format.shadow = format.emboss = true;
    format.baselineOffset = 30;
    format.size = 40;
    format.fontName = "Liberation Serif";
    format.colour = TextColour::FromRgb(Rgb(0x80, 0x20, 0x10));
    title.runs = {TextRun{"Willkommen", format, nullptr}};
    slide.Shapes()[1]->Text()->AddParagraph("Neue Zeile", format);
    slide.Shapes()[1]->GetTags().Add("PELORIN_TEST", "1");
    edited.GetTags().Add("PELORIN_LASTEDIT", "0|1|0|-1|-1|0|0");
    edited.Slides()[0]->SetHidden(true);
    edited.Slides()[1]->Content().Shapes()[2]->GroupItems()[1]->Text()->paragraphs[0].runs[0].text = "Planen";
    edited.Slides()[1]->Content().Shapes()[1]->GroupItems()[0]->Text()->paragraphs[0].runs[0].text = "Umsatz";
    edited.SaveAs(Batch("full-edited.pptx"));
    written.push_back({"full-edited.pptx", "Willkommen"});

    // One start of the converter for the whole batch: it is slow to start.
    std::string command = "soffice --headless \"-env:UserInstallation=file://" + dir().File("profile") +
                          "\" --convert-to odp --outdir \"" + dir().File("odp") + "\"";
    for (const Written& file : written) command += " \"" + Batch(file.file) + "\"";
    command += " > \"" + dir().File("soffice.log") + "\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << testsupport::ReadFile(dir().File("soffice.log"));

    // soffice answers 0 even when it converted nothing: each output must be there and show
    // the text.
    for (const Written& file : written) {
        SCOPED_TRACE(file.file);
        const std::string odp = dir().File("odp/" + std::filesystem::path(file.file).stem().string() + ".odp");
        ASSERT_TRUE(std::filesystem::is_regular_file(odp)) << testsupport::ReadFile(dir().File("soffice.log"));
        const auto parts = pptxtest::Unzip(testsupport::ReadFile(odp));
        ASSERT_EQ(parts.count("content.xml"), 1u);
        EXPECT_NE(parts.at("content.xml").find(file.expected), std::string::npos) << file.expected;
    }
}

}  // namespace
