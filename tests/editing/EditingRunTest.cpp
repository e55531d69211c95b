// A whole editing run, driven as the presentation add-in drives it: through the automation
// interface of the editing object, with a running memory application and presentation program,
// the window shown modally while scripted steps act on it.
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "component/ComponentState.h"
#include "component/modSettings.h"
#include "component/modTrace.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using testsupport::PlainRtf;

namespace {

// Seeds a memory with one exact and two near translations of a sentence, then drives the editing
// object from creation to teardown and checks the window, the memory and the trace file. Assigning
// SourceRTF starts the search, GetTranslation fills the target, and ShowForm runs the queued modal
// steps in order. Each step builds on the window state the one before it left. The closing step
// answers Yes, and a fresh search then reads the edited target back.
constexpr const char* kSource = "Press the green button 3 times to start the pump.";

class EditingRun : public testsupport::EditingRunTest {
protected:
    EditingRun() {
        corvane().CloseMemory();
        QuitCorvane();
        StartCorvane({{"pump", "Pumpe"}, {"green button", "gr\xC3\xBCne Taste"}});
        StoreUnit(kSource, "Dr\xC3\xBC" "cken Sie die gr\xC3\xBCne Taste 3-mal, um die Pumpe zu starten.");
        // Differs from kSource in one word, stop for start, as the next unit does with red for
        // green; both therefore score below 100%.
        StoreUnit("Press the green button 3 times to stop the pump.",
                  "Dr\xC3\xBC" "cken Sie die gr\xC3\xBCne Taste 3-mal, um die Pumpe anzuhalten.");
        StoreUnit("Press the red button 3 times to start the pump.",
                  "Dr\xC3\xBC" "cken Sie die rote Taste 3-mal, um die Pumpe zu starten.");
    }
    window::frmVADirazo& form() { return window::EditingWindow(); }
    std::string Caption(int i) { return form().Navigate(i).Caption(); }
};

TEST_F(EditingRun, FromCreationThroughTheModalShowingToTeardown) {
    component::WriteSetting("VADirazo", "Log", "Log", "True");
    auto editor = CreateEditingObject();
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_OK);
    ASSERT_TRUE(window::EditingWindowLoaded());

    Put(*editor, "SourceRTF", Variant(PlainRtf(kSource)));
    // The exact match comes first, the two fuzzy ones after it.
    EXPECT_EQ(Caption(window::kPreviousMatch), "<");
    EXPECT_FALSE(form().Navigate(window::kPreviousMatch).Enabled());
    EXPECT_EQ(Caption(window::kCurrentMatch), "100%");
    // For a caption such as "> 85%", rfind at position 0 tests the prefix, substr(2) skips arrow
    // and space, and stoi stops at the percent sign. The ASSERT ends the test before stoi could
    // throw on a caption without digits.
    const std::string next = Caption(window::kNextMatch);
    ASSERT_EQ(next.rfind("> ", 0), 0u) << next;
    const int secondScore = std::stoi(next.substr(2));
    EXPECT_LT(secondScore, 100);
    EXPECT_GE(secondScore, 70);

    Call(*editor, "GetTranslation");
    EXPECT_EQ(Get(*editor, "TargetText").ToString(),
              "Dr\xC3\xBC" "cken Sie die gr\xC3\xBCne Taste 3-mal, um die Pumpe zu starten.");

    // Only queued here; it runs inside ShowForm, so the locals it captures by reference must still
    // exist then.
    headless().QueueModalStep([&] {
        form().Navigate(window::kNextMatch).Click();
        EXPECT_EQ(Caption(window::kPreviousMatch), "100% <");
        EXPECT_EQ(Caption(window::kCurrentMatch), std::to_string(secondScore) + "%");
        form().Navigate(window::kPreviousMatch).Click();
        EXPECT_EQ(Caption(window::kCurrentMatch), "100%");
    });
    // Lives outside the steps because it outlasts the window: the next step fills it, and the
    // search after closing compares the stored translation with it.
    std::string edited;
    headless().QueueModalStep([&] {
        // The timer refreshes the term and placeable buttons: the memory offers both.
        headless().AdvanceTime(2000);
        EXPECT_TRUE(form().ToolsCorvane().Button("CurrentTerm").Enabled());
        EXPECT_TRUE(form().ToolsCorvane().Button("CurrentPlace").Enabled());
        // Into the target box, caret to the end, then the current term and the current
        // placeable, each left selected.
        form().TargetText().SetFocus();
        rtfbox::Selection selection = form().TargetText().Editor().Selection();
        selection.MoveTo(0, true);
        form().TypeText(" ");
        form().ToolsCorvane().ClickButton("CurrentTerm");
        const std::string term = selection.Text();
        // Which term counts as current is left open, so the checks below use the text actually
        // inserted.
        EXPECT_TRUE(term == "Pumpe" || term == "gr\xC3\xBCne Taste") << term;
        // The inserted term is still selected; without this move the typed space would replace it.
        selection.MoveTo(0, true);
        form().TypeText(" ");
        form().ToolsCorvane().ClickButton("CurrentPlace");
        EXPECT_EQ(selection.Text(), "3");
        edited = Get(*editor, "TargetText").ToString();
        // The tail is a space, the term, a space and the 3, so three bytes more than the term: for
        // "Pumpe" the last 8 bytes are " Pumpe 3".
        EXPECT_EQ(edited.substr(edited.size() - term.size() - 3), " " + term + " 3");
    });
    headless().QueueModalStep([&] {
        // Queued before the close request, because RequestClose raises the question and needs the
        // answer waiting.
        headless().QueueAnswer(platform::MsgBoxResult::Yes);
        EXPECT_TRUE(form().RequestClose(forms::UnloadMode::ControlMenu));
    });
    EXPECT_EQ(Call(*editor, "ShowForm").ToInt32(), component::PLR_Err_OK);
    EXPECT_FALSE(window::EditingWindowLoaded());
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.text, "Would you like to save the current segment before exiting?");
    EXPECT_EQ(headless().MessageBoxLog()[0].request.title, "Save Segment");
    EXPECT_EQ(addIn().savedTargets.size(), 1u);
    // Yes stored the edited target as the translation of the segment.
    auto memory = Get(corvane(), "TranslationMemory").ToObject();
    // Asks the memory application itself, so the check covers what was stored and not what the
    // window shows.
    Call(*memory, "SearchSegment", {Variant(PlainRtf(kSource))});
    auto result = Get(*memory, "SearchResult").ToObject();
    EXPECT_EQ(Get(*result, "Score").ToInt32(), 100);
    EXPECT_EQ(Get(*result, "TranslationText").ToString(), edited);

    // Both references have to go, the test's and the add-in's, before teardown resets the state
    // checked below.
    editor.Reset();
    addIn().editingObject.Reset();
    EXPECT_EQ(component::State().currentError, component::PLR_Err_OK);
    EXPECT_FALSE(component::State().traceLog);
    const std::string log = testsupport::ReadFile(component::TraceFilePath());
    EXPECT_NE(log.find("\r\nLet SourceRTF : \r\n"), std::string::npos);
    EXPECT_NE(log.find("\r\nSetting Translation : \r\n"), std::string::npos);
}

}  // namespace
