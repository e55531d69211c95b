// The segment commands, run from the window's toolbar while the add-in feeds segments: what is
// stored in the memory, what the add-in is asked to save, where the run stops, the end of the
// sequence, a refused write, a memory application that has gone, and the zoom kept across.
#include <gtest/gtest.h>

#include "component/ComponentState.h"
#include "component/modMessages.h"
#include "workflow/SegmentRun.h"
#include "workflow/modGeneral.h"

using automation::Variant;
using platform::MsgBoxResult;

namespace {

constexpr int kZoom = 150;
constexpr int kDefaultZoom = 100;

class SegmentCommands : public workflowtest::SegmentRun {
protected:
    // Sets the zoom of the target box only, as the zoom box does.
    void ZoomTarget() { form().TargetText().Editor().SetZoom(kZoom); }
    int SourceZoom() { return form().SourceText().Editor().Zoom(); }
    int TargetZoom() { return form().TargetText().Editor().Zoom(); }
};

// ---- no next segment ----

struct EndCase {
    const char* name;
    const char* key;
    bool endOfSequence;  // the add-in reports PLR_EndOfSequence; otherwise another code of its own
    bool zoomKept;       // Open goes on to keep the zoom; the others stop
};
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

class NoNextSegment : public SegmentCommands, public ::testing::WithParamInterface<EndCase> {};

// Message 18 only at the end of the sequence, the window hidden either way, and the error value
// left for the add-in to read.
TEST_P(NoNextSegment, HidesTheWindowAndSaysSoOnlyAtTheEndOfTheSequence) {
    const EndCase& c = GetParam();
    Begin("Last one.", "Letzte.");
    if (!c.endOfSequence) {
        addIn().overrides["modInterface.interNextSegment"] = [this](std::vector<Variant>&) {
            Put(*editor, "ErrorValue", Variant(int32_t{component::PLR_Err_NoText}));
            return Variant(false);
        };
    }
    if (c.endOfSequence) headless().QueueAnswer(MsgBoxResult::OK);
    WhileShown([&] {
        ZoomTarget();
        form().ToolsCorvane().ClickButton(c.key);
        EXPECT_FALSE(form().Visible());
        EXPECT_EQ(TargetZoom(), kZoom);
        EXPECT_EQ(SourceZoom(), c.zoomKept ? kZoom : kDefaultZoom);
    });
    if (c.endOfSequence) {
        ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
        const platform::MessageBoxRequest& box = headless().MessageBoxLog()[0].request;
        EXPECT_EQ(box.text, "End of translation sequence");
        EXPECT_EQ(box.title, "VESKAR Pelorin");
        EXPECT_EQ(box.buttons, platform::MsgBoxButtons::OK);
        EXPECT_EQ(box.icon, platform::MsgBoxIcon::None);
        EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_EndOfSequence);
    } else {
        EXPECT_TRUE(headless().MessageBoxLog().empty());
        EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_NoText);
    }
    EXPECT_FALSE(window::EditingWindowLoaded());  // ShowForm returned and unloaded it
    EXPECT_EQ(SavedTexts().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, NoNextSegment,
    ::testing::Values(EndCase{"OpenAtTheEnd", "Open", true, true}, EndCase{"OpenOtherwise", "Open", false, true},
                      EndCase{"OpenGetAtTheEnd", "OpenGet", true, false},
                      EndCase{"OpenGetOtherwise", "OpenGet", false, false},
                      EndCase{"SetCloseOpenGetAtTheEnd", "SetCloseOpenGet", true, false},
                      EndCase{"SetCloseOpenGetOtherwise", "SetCloseOpenGet", false, false},
                      EndCase{"FuzzyAtTheEnd", "Fuzzy", true, false}, EndCase{"FuzzyOtherwise", "Fuzzy", false, false}),
    [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// ---- moving through a run ----

// A whole run: each target is typed or taken from the memory, stored, saved, and the next
// segment comes with its best match; the end of the sequence is announced once.
TEST_F(SegmentCommands, SetCloseNextOpenGetRunsThroughToTheEndOfTheSequence) {
    StoreUnit("Second segment.", "Zweites Segment.");
    Begin("First segment.");
    Queue("Second segment.");
    Queue("Third segment.");
    headless().QueueAnswer(MsgBoxResult::OK);
    WhileShown([&] {
        form().TargetText().Editor().Selection().TypeText("Erstes Segment.");
        form().ToolsCorvane().ClickButton("SetCloseOpenGet");
        EXPECT_EQ(SourceText(), "Second segment.\r");
        EXPECT_EQ(TargetText(), "Zweites Segment.");  // the best match, fetched
        EXPECT_EQ(form().Navigate(window::kCurrentMatch).Caption(), "100%");
        form().ToolsCorvane().ClickButton("SetCloseOpenGet");
        EXPECT_EQ(SourceText(), "Third segment.\r");
        EXPECT_EQ(TargetText(), "");  // no match, and the source is not copied
        form().TargetText().Editor().Selection().TypeText("Drittes Segment.");
        form().ToolsCorvane().ClickButton("SetCloseOpenGet");
        EXPECT_FALSE(form().Visible());
    });
    EXPECT_EQ(headless().MessageBoxLog().size(), 1u);
    EXPECT_EQ(SavedTexts(), (std::vector<std::string>{"Erstes Segment.", "Zweites Segment.", "Drittes Segment."}));
    EXPECT_EQ(StoredFor("First segment."), std::vector<std::string>{"Erstes Segment."});
    EXPECT_EQ(StoredFor("Third segment."), std::vector<std::string>{"Drittes Segment."});
}

// The zoom chosen in the target box holds for both boxes on the next segment.
TEST_F(SegmentCommands, TheZoomHoldsAcrossSegments) {
    for (const char* key : {"Open", "OpenGet", "SetCloseOpenGet"}) {
        SCOPED_TRACE(key);
        Begin("Here.", "Hier.");
        Queue("There.");
        WhileShown([&] {
            ZoomTarget();
            form().ToolsCorvane().ClickButton(key);
            EXPECT_EQ(SourceText(), "There.\r");
            EXPECT_TRUE(form().Visible());
            EXPECT_EQ(TargetZoom(), kZoom);
            EXPECT_EQ(SourceZoom(), kZoom);
        });
        editor.Reset();
        addIn().editingObject.Reset();
    }
}

// Open saves and moves but fetches nothing; Open/Get fetches the best match.
TEST_F(SegmentCommands, OpenMovesWithoutFetchingAndOpenGetFetches) {
    StoreUnit("There.", "Dort.");
    for (const auto& [key, fetched] : {std::pair{"Open", ""}, std::pair{"OpenGet", "Dort."}}) {
        SCOPED_TRACE(key);
        addIn().savedTargets.clear();
        Begin("Here.", "Hier.");
        Queue("There.");
        WhileShown([&, key = key, fetched = fetched] {
            form().ToolsCorvane().ClickButton(key);
            EXPECT_EQ(TargetText(), fetched);
        });
        EXPECT_EQ(SavedTexts(), std::vector<std::string>{"Hier."});
        EXPECT_TRUE(StoredFor("Here.").empty());  // neither stores in the memory
        editor.Reset();
        addIn().editingObject.Reset();
    }
}

struct GoneCase {
    const char* name;
    const char* key;
    std::size_t prompts;
    bool zoomKept;
};
void PrintTo(const GoneCase& c, std::ostream* out) { *out << c.name; }

class MemoryApplicationGone : public SegmentCommands, public ::testing::WithParamInterface<GoneCase> {};

// The memory application goes while the add-in loads the next segment, and the user gives up at
// each check: the next segment is loaded all the same, the window is hidden, and the error
// value says why. Open/Get asks three times (the search of the new source, GetTranslation, the
// button refresh of the zoom keeping); Translate to Fuzzy stops after GetTranslation.
TEST_P(MemoryApplicationGone, TheNextSegmentIsLoadedAndTheWindowHidden) {
    const GoneCase& c = GetParam();
    Begin("Here.", "Hier.");
    Queue("There.");
    addIn().overrides["modInterface.interNextSegment"] = [this](std::vector<Variant>&) {
        QuitCorvane();
        return LoadQueued();
    };
    for (std::size_t i = 0; i < c.prompts; ++i) headless().QueueAnswer(MsgBoxResult::Cancel);
    WhileShown([&] {
        ZoomTarget();
        form().ToolsCorvane().ClickButton(c.key);
        EXPECT_FALSE(form().Visible());
        EXPECT_EQ(SourceText(), "There.\r");
        EXPECT_EQ(SourceZoom(), c.zoomKept ? kZoom : kDefaultZoom);
    });
    const std::string prompt = component::Message(21) + "\r" + component::Message(22);
    ASSERT_EQ(headless().MessageBoxLog().size(), c.prompts);
    for (const platform::MessageBoxRecord& box : headless().MessageBoxLog()) EXPECT_EQ(box.request.text, prompt);
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_NoCorvane);
    EXPECT_EQ(SavedTexts(), std::vector<std::string>{"Hier."});
}

INSTANTIATE_TEST_SUITE_P(Commands, MemoryApplicationGone,
                         ::testing::Values(GoneCase{"OpenGet", "OpenGet", 3, true}, GoneCase{"Fuzzy", "Fuzzy", 2, false}),
                         [](const ::testing::TestParamInfo<GoneCase>& info) { return std::string(info.param.name); });

// ---- storing and closing ----

TEST_F(SegmentCommands, SetCloseStoresSavesAndHidesWithoutMoving) {
    Begin("Here.", "Hier.");
    Queue("There.");
    WhileShown([&] {
        ZoomTarget();
        form().ToolsCorvane().ClickButton("SetClose");
        EXPECT_FALSE(form().Visible());
        EXPECT_EQ(SourceZoom(), kDefaultZoom);  // no zoom keeping: the window is gone
    });
    EXPECT_EQ(StoredFor("Here."), std::vector<std::string>{"Hier."});
    EXPECT_EQ(SavedTexts(), std::vector<std::string>{"Hier."});
    EXPECT_EQ(addIn().segments.size(), 1u);
}

struct RefusedCase {
    const char* name;
    const char* key;
    bool saves;      // Set/Close saves regardless; the others leave the segment unsaved
    bool zoomKept;
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedWrite : public SegmentCommands, public ::testing::WithParamInterface<RefusedCase> {};

// The memory refuses the write (error 50001): the "No Write Permission" box, error value 3, the
// window hidden, nothing stored and no move.
TEST_P(RefusedWrite, StoresNothingMovesNowhereAndHides) {
    const RefusedCase& c = GetParam();
    WriteProtectMemory();
    Begin("Stay here.", "Hier bleiben.");
    Queue("Never reached.");
    headless().QueueAnswer(MsgBoxResult::OK);
    WhileShown([&] {
        ZoomTarget();
        form().ToolsCorvane().ClickButton(c.key);
        EXPECT_FALSE(form().Visible());
        EXPECT_EQ(SourceText(), "Stay here.\r");
        EXPECT_EQ(SourceZoom(), c.zoomKept ? kZoom : kDefaultZoom);
    });
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    const platform::MessageBoxRequest& box = headless().MessageBoxLog()[0].request;
    EXPECT_EQ(box.text, "No Write Permission\rUnable to Continue");
    EXPECT_EQ(box.title, "No Write Permission");
    EXPECT_EQ(box.icon, platform::MsgBoxIcon::Exclamation);
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_NoWritePermission);
    EXPECT_TRUE(StoredFor("Stay here.").empty());
    EXPECT_EQ(SavedTexts().size(), c.saves ? 1u : 0u);
    EXPECT_EQ(addIn().segments.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Commands, RefusedWrite,
                         ::testing::Values(RefusedCase{"SetCloseOpenGet", "SetCloseOpenGet", false, true},
                                           RefusedCase{"Fuzzy", "Fuzzy", false, true},
                                           RefusedCase{"SetClose", "SetClose", true, false}),
                         [](const ::testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.name); });

// An empty target is not stored: a beep, no save and no move; the window stays.
TEST_F(SegmentCommands, AnEmptyTargetIsNeitherStoredNorSavedBySetCloseNextOpenGet) {
    Begin("Here.");
    Queue("There.");
    WhileShown([&] {
        form().ToolsCorvane().ClickButton("SetCloseOpenGet");
        EXPECT_TRUE(form().Visible());
        EXPECT_EQ(SourceText(), "Here.\r");
    });
    EXPECT_EQ(headless().BeepCount(), 1);
    EXPECT_TRUE(addIn().savedTargets.empty());
}

// ---- the commands that stay on the segment ----

TEST_F(SegmentCommands, PreviewSavesTheTargetAndStaysOnTheSegment) {
    StoreUnit("Here.", "Hier.");
    Begin("Here.", "Hier, geändert.");
    Queue("There.");
    WhileShown([&] {
        form().ToolsCorvane().ClickButton("View");
        EXPECT_TRUE(form().Visible());
        EXPECT_EQ(SourceText(), "Here.\r");
        EXPECT_EQ(form().Navigate(window::kCurrentMatch).Caption(), "100%");
    });
    EXPECT_EQ(SavedTexts(), std::vector<std::string>{"Hier, geändert."});
    EXPECT_EQ(StoredFor("Here."), std::vector<std::string>{"Hier."});  // nothing new stored
    EXPECT_EQ(addIn().segments.size(), 1u);
}

// The target is emptied and saved empty; typing then goes on in the source's format, and the
// zoom holds on both boxes.
TEST_F(SegmentCommands, RestoreSourceEmptiesTheTargetAndTypesInTheSourceFormat) {
    Begin("Bold source", "Ziel");
    Put(*editor, "SourceRTF", Variant(testsupport::PlainRtf("Bold source", 40, true)));
    rtfbox::Selection selection = form().SourceText().Editor().Selection();
    selection.SetStart(0);
    selection.SetEnd(4);
    WhileShown([&] {
        ZoomTarget();
        form().ToolsCorvane().ClickButton("RestoreSource");
        rtfbox::Editor& target = form().TargetText().Editor();
        EXPECT_EQ(target.Characters().Count(), 1);
        EXPECT_EQ(TargetZoom(), kZoom);
        EXPECT_EQ(SourceZoom(), kZoom);
        target.Selection().TypeText("x");
        const rtfbox::Format typed = target.Characters().Item(1).Format();
        EXPECT_TRUE(typed.Bold());
        EXPECT_EQ(typed.Size(), 20.0f);
        EXPECT_EQ(typed.Font().Name(), "Arial");
    });
    EXPECT_EQ(addIn().savedTargets, std::vector<std::string>{""});  // the add-in saved the emptied target
}

struct AddCase {
    const char* name;
    const char* target;
    bool readOnly;
    bool added;
};
void PrintTo(const AddCase& c, std::ostream* out) { *out << c.name; }

class AddAsNew : public SegmentCommands, public ::testing::WithParamInterface<AddCase> {};

// The target joins the memory as one more translation of the source, and only then is saved.
TEST_P(AddAsNew, AddsTheTargetAsAnotherTranslationAndSavesOnlyThen) {
    const AddCase& c = GetParam();
    StoreUnit("Here.", "Hier.");
    if (c.readOnly) WriteProtectMemory();
    Begin("Here.", c.target);
    WhileShown([] { workflow::SegmentAddAsNew(); });
    EXPECT_EQ(StoredFor("Here.").size(), c.added ? 2u : 1u);
    EXPECT_EQ(SavedTexts().size(), c.added ? 1u : 0u);
    EXPECT_EQ(headless().BeepCount(), std::string(c.target).empty() ? 1 : 0);
    EXPECT_TRUE(headless().MessageBoxLog().empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AddAsNew,
                         ::testing::Values(AddCase{"Added", "Hier, auch.", false, true},
                                           AddCase{"ReadOnlyMemory", "Hier, auch.", true, false},
                                           AddCase{"EmptyTarget", "", false, false}),
                         [](const ::testing::TestParamInfo<AddCase>& info) { return std::string(info.param.name); });

}  // namespace
