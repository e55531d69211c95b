// The segment commands, run from the window's toolbar while the add-in feeds segments: what is
// stored, what the add-in is asked to save, where the run stops, and the zoom kept across.
#include <gtest/gtest.h>

#include "component/ComponentState.h"
#include "corvane/Memory.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using platform::MsgBoxResult;
using testsupport::PlainRtf;

namespace {

class SegmentCommands : public testsupport::EditingRunTest {
protected:
    ~SegmentCommands() override {
        editor.Reset();
        addIn().editingObject.Reset();
    }
    void Begin(const std::string& source, const std::string& target = {}) {
        editor = CreateEditingObject();
        Put(*editor, "SourceRTF", Variant(PlainRtf(source)));
        Put(*editor, "TargetRTF", Variant(target.empty() ? std::string() : PlainRtf(target)));
    }
    void Queue(const std::string& source) { addIn().segments.push_back({PlainRtf(source), ""}); }
    // Shows the window and clicks one toolbar button in it; hides it afterwards if still shown.
    void Click(const std::string& key) {
        headless().QueueModalStep([this, key] { form().ToolsCorvane().ClickButton(key); });
        headless().QueueModalStep([] { window::HideEditingWindow(); });
        Call(*editor, "ShowForm");
    }
    int SaveCount() const { return static_cast<int>(const_cast<SegmentCommands*>(this)->addIn().savedTargets.size()); }
    window::frmVADirazo& form() { return window::EditingWindow(); }
    automation::Ref<automation::Object> editor;
};

TEST_F(SegmentCommands, OpenAtTheEndOfTheSequenceSaysSoHidesAndKeepsTheZoom) {
    Begin("Last one.");
    headless().QueueModalStep([&] {
        form().TargetText().Editor().SetZoom(150);
        form().ToolsCorvane().ClickButton("Open");
        EXPECT_FALSE(form().Visible());
        EXPECT_EQ(form().SourceText().Editor().Zoom(), 150);
        EXPECT_EQ(form().TargetText().Editor().Zoom(), 150);
    });
    headless().QueueAnswer(MsgBoxResult::OK);
    Call(*editor, "ShowForm");
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.text, "End of translation sequence");
    EXPECT_EQ(headless().MessageBoxLog()[0].request.title, "VESKAR Pelorin");
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_EndOfSequence);
}

TEST_F(SegmentCommands, NoNextSegmentForAnotherReasonHidesWithoutAMessage) {
    Begin("Only one.");
    addIn().overrides["modInterface.interNextSegment"] = [](std::vector<Variant>&) { return Variant(false); };
    Click("OpenGet");
    EXPECT_TRUE(headless().MessageBoxLog().empty());
    EXPECT_FALSE(window::EditingWindowLoaded());
}

TEST_F(SegmentCommands, SetCloseNextOpenGetStoresSavesMovesAndFetches) {
    StoreUnit("Second segment.", "Zweites Segment.");
    Begin("First segment.", "Erstes Segment.");
    Queue("Second segment.");
    headless().QueueModalStep([&] {
        form().ToolsCorvane().ClickButton("SetCloseOpenGet");
        EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Zweites Segment.");
        window::HideEditingWindow();
    });
    Call(*editor, "ShowForm");
    EXPECT_EQ(SaveCount(), 1);
    // The first target is in the memory now.
    auto memory = Get(corvane(), "TranslationMemory").ToObject();
    Call(*memory, "SearchSegment", {Variant(PlainRtf("First segment."))});
    EXPECT_EQ(Get(*Get(*memory, "SearchResult").ToObject(), "TranslationText").ToString(), "Erstes Segment.");
}

TEST_F(SegmentCommands, ARefusedWriteLeavesTheSegmentUnsavedAndInPlace) {
    corvane().CloseMemory();
    corvane::Memory::Open(memoryPath())->SetWriteProtected(true);
    corvane().OpenMemory(memoryPath());
    Begin("Stay here.", "Hier bleiben.");
    Queue("Never reached.");
    headless().QueueAnswer(MsgBoxResult::OK);
    Click("SetCloseOpenGet");
    EXPECT_EQ(SaveCount(), 0);
    EXPECT_EQ(addIn().segments.size(), 1u);
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_NoWritePermission);
}

TEST_F(SegmentCommands, TranslateToFuzzyPassesOverExactMatchesAndStopsBelowOneHundred) {
    for (const char* s : {"Alpha one.", "Beta two.", "Gamma three."}) StoreUnit(s, std::string("DE ") + s);
    StoreUnit("Delta four is long enough to be similar.", "DE Delta");
    Begin("Start here.", "Hier anfangen.");
    for (const char* s : {"Alpha one.", "Beta two.", "Gamma three.", "Delta four is long enough to be similar!"}) Queue(s);
    headless().QueueModalStep([&] {
        form().ToolsCorvane().ClickButton("Fuzzy");
        EXPECT_EQ(Get(*editor, "SourceText").ToString(), "Delta four is long enough to be similar!\r");
        EXPECT_EQ(Get(*editor, "TargetText").ToString(), "DE Delta");
        window::HideEditingWindow();
    });
    Call(*editor, "ShowForm");
    // The current segment and the three exact ones were saved; the fourth stays open.
    EXPECT_EQ(SaveCount(), 4);
    EXPECT_TRUE(addIn().segments.empty());
}

TEST_F(SegmentCommands, EscapeStopsTranslateToFuzzyBeforeTheNextSave) {
    for (const char* s : {"Alpha one.", "Beta two."}) StoreUnit(s, std::string("DE ") + s);
    Begin("Start here.", "Hier anfangen.");
    for (const char* s : {"Alpha one.", "Beta two."}) Queue(s);
    headless().SetKeyHeld(platform::vk::Escape, true);
    Click("Fuzzy");
    EXPECT_EQ(SaveCount(), 1);  // only the segment the command started on
    EXPECT_EQ(addIn().segments.size(), 1u);
}

TEST_F(SegmentCommands, RestoreSourceEmptiesTheTargetAndTypesInTheSourceFormat) {
    Begin("Bold source", "Ziel");
    Put(*editor, "SourceRTF", Variant(PlainRtf("Bold source", 40, true)));
    rtfbox::Selection selection = form().SourceText().Editor().Selection();
    selection.SetStart(0);
    selection.SetEnd(4);
    headless().QueueModalStep([&] {
        form().ToolsCorvane().ClickButton("RestoreSource");
        rtfbox::Editor& target = form().TargetText().Editor();
        EXPECT_EQ(target.Characters().Count(), 1);
        target.Selection().TypeText("x");
        const rtfbox::Format typed = target.Characters().Item(1).Format();
        EXPECT_TRUE(typed.Bold());
        EXPECT_EQ(typed.Size(), 20.0f);
        window::HideEditingWindow();
    });
    Call(*editor, "ShowForm");
    ASSERT_EQ(SaveCount(), 1);
    EXPECT_EQ(addIn().savedTargets[0], "");  // the add-in saved the emptied target
}

}  // namespace
