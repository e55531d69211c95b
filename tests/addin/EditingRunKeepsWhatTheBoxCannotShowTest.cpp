// An editing run through the window keeps what the editing box cannot show: the translator
// copies the source into the target box and types each run's words over, types a target into an
// emptied box, or takes a match from the memory; Set/Close writes the targets back with the link
// on the words that replace the linked words, the strikethrough on the struck words, and the
// memory's target language on every run.
#include <gtest/gtest.h>

#include "automation/Utf8.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "powerpoint/PowerPointTypeLib.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using namespace powerpoint;

namespace {

class EditingRunKeeps : public testsupport::EditingRunTest {
protected:
    EditingRunKeeps() {
        StoreUnit("Thank you.", "Danke.");
        program().GetAddIns().Add(PELORIN_ADDIN_FILE).SetLoaded(true);
        Presentation& p = powerPoint().GetPresentations().Add();
        presentation = &p;
        RunFormat plain;
        plain.size = 28;
        plain.language = "en-US";
        linked = plain;
        linked.link = {"https://example.com/guide", true, "", "The guide"};
        struck = plain;
        struck.strike = Strike::Single;
        Slide& slide = p.AddSlide();
        Paragraph& read = slide.Content().AddShape(ShapeKind::Text, "Body").Text()->AddParagraph();
        read.AddRun("Read the ", plain);
        read.AddRun("online guide", linked);
        read.AddRun(" first.", plain);
        Paragraph& prices = slide.Content().AddShape(ShapeKind::Text, "Prices").Text()->AddParagraph();
        prices.AddRun("Prices were ", plain);
        prices.AddRun("cut", struck);
        prices.AddRun(" today.", plain);
        RunFormat title = linked;
        title.bold = true;
        slide.Content().AddShape(ShapeKind::Text, "Title").Text()->AddParagraph("Thank you.", title);
        p.SetSaved(true);
    }

    typelib::Application program() { return typelib::Application(automation::Ref<automation::Object>(&powerPoint())); }
    window::frmVADirazo& form() { return window::EditingWindow(); }

    // Copy Source, then each run's words typed over them, from the last run to the first.
    void CopySourceAndTypeOver(const std::vector<std::string>& words) {
        form().ToolsCorvane().ClickButton("CopySource");
        rtfbox::Editor& target = form().TargetText().Editor();
        const Paragraph& source = presentation->Slides()[0]->Content().Shapes()[step]->Text()->paragraphs[0];
        std::size_t end = source.Length();
        for (std::size_t i = source.runs.size(); i-- > 0;) {
            const std::size_t length = automation::CodePointCount(source.runs[i].text);
            target.Selection().MoveTo(static_cast<int32_t>(end - length), false);
            target.Selection().SetEnd(static_cast<int32_t>(end));
            target.Selection().TypeText(words[i]);
            end -= length;
        }
    }
    const std::vector<TextRun>& RunsOf(const std::string& shape) {
        return presentation->Slides()[0]->Content().FindShape(shape)->Text()->paragraphs[0].runs;
    }

    Presentation* presentation = nullptr;
    RunFormat linked, struck;
    std::size_t step = 0;
};

TEST_F(EditingRunKeeps, LinksStrikethroughAndTheTargetLanguageThroughCopySourceTypingAndAMatch) {
    headless().QueueModalStep([this] {
        CopySourceAndTypeOver({"Lesen Sie zuerst die ", "Anleitung", "."});
        form().ToolsCorvane().ClickButton("SetCloseOpenGet");
    });
    headless().QueueModalStep([this] {
        step = 1;
        CopySourceAndTypeOver({"Die Preise wurden heute ", "gesenkt", "."});
        form().ToolsCorvane().ClickButton("SetCloseOpenGet");
    });
    // The last segment's match came from the memory as plain text.
    headless().QueueModalStep([this] { form().ToolsCorvane().ClickButton("SetClose"); });
    program().Run("Pelorin!modMain.PPWinOpenGet");
    EXPECT_FALSE(window::EditingWindowLoaded());

    const auto& read = RunsOf("Body");
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].text, "Anleitung");
    EXPECT_EQ(read[1].format.link, linked.link);
    EXPECT_TRUE(read[0].format.link.Empty());
    EXPECT_TRUE(read[2].format.link.Empty());
    const auto& prices = RunsOf("Prices");
    ASSERT_EQ(prices.size(), 3u);
    EXPECT_EQ(prices[1].text, "gesenkt");
    EXPECT_EQ(prices[1].format.strike, Strike::Single);
    EXPECT_EQ(prices[0].format.strike, Strike::None);
    const auto& title = RunsOf("Title");
    ASSERT_EQ(title.size(), 1u);
    EXPECT_EQ(title[0].text, "Danke.");
    EXPECT_EQ(title[0].format.link, linked.link);
    for (const auto* runs : {&read, &prices, &title}) {
        for (const TextRun& run : *runs) EXPECT_EQ(run.format.language, "de-DE") << run.text;
    }
}

}  // namespace
