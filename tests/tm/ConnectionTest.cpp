// The bridge's connection and its check before every operation: the error values a missing
// party leaves at creation, the Retry/Cancel prompts when the memory application or its memory
// goes away during a run, and what a retry takes again.
#include <gtest/gtest.h>

#include "component/ComponentState.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "tm/TmState.h"
#include "tm/clsCorvaneCommunicate.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using platform::MsgBoxResult;
using testsupport::PlainRtf;

namespace {

const char* kCorvaneMessage = "Could not find VESKAR Corvane.\rCannot continue until Corvane is open.";
const char* kMemoryMessage = "No Memory open in VESKAR Corvane.\rCannot continue until a Translation Memory is open.";

class Connection : public testsupport::EditingRunTest {
protected:
    // Texts come in the order the boxes were shown, counted from the last ClearMessageBoxLog, so
    // comparing the whole list checks the number of prompts as well as their wording.
    std::vector<std::string> Prompts() {
        std::vector<std::string> texts;
        for (const auto& record : headless().MessageBoxLog()) texts.push_back(record.request.text);
        return texts;
    }
};

// One case is one full round: a party is taken away, the editing object is created without it,
// ShowForm reports the error, and the party is brought back for the next case.
TEST_F(Connection, MissingPartiesAreLeftInTheErrorValueAndShowFormReportsThem) {
    struct Case {
        const char* what;
        std::function<void()> remove;
        int32_t error;
    };
    const Case cases[] = {
        {"no memory application", [this] { QuitCorvane(); }, component::PLR_Err_NoCorvane},
        {"no open memory", [this] { corvane().CloseMemory(); }, component::PLR_Err_NoMemoryOpen},
        {"no presentation program", [this] { powerPoint().Quit(); }, component::PLR_Err_NoPowerPoint},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The party has to be gone before the object is created, since creation is where the error
        // value is set.
        c.remove();
        auto editor = CreateEditingObject();
        EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), c.error);
        EXPECT_FALSE(window::EditingWindowLoaded());
        // Creation itself stays silent: no box and no window, just the error value. The box
        // belongs to ShowForm, which is why its answer is queued after this check.
        EXPECT_TRUE(headless().MessageBoxLog().empty());
        headless().QueueAnswer(MsgBoxResult::OK);
        EXPECT_EQ(Call(*editor, "ShowForm").ToInt32(), 0);
        ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
        EXPECT_EQ(headless().MessageBoxLog()[0].request.text, "Internal Error  " + std::to_string(c.error));
        EXPECT_EQ(headless().MessageBoxLog()[0].request.buttons, platform::MsgBoxButtons::OK);
        EXPECT_EQ(headless().MessageBoxLog()[0].request.icon, platform::MsgBoxIcon::None);
        // Without the application there is neither an application nor a memory object to hold. The
        // other two cases make no claim about these references.
        if (c.error == component::PLR_Err_NoCorvane) {
            EXPECT_FALSE(tmbridge::RequireTranslationMemoryBridge().CorvaneApp());
            EXPECT_FALSE(tmbridge::RequireTranslationMemoryBridge().TranslationMemory());
        }
        // The object lives until both references are gone. Its end sets the shared error back to
        // PLR_Err_OK, so the next case doesn't start with this one's error.
        editor.Reset();
        addIn().editingObject.Reset();
        EXPECT_EQ(component::State().currentError, component::PLR_Err_OK);
        headless().ClearMessageBoxLog();
        if (!CorvaneRunning()) StartCorvane();
        // StartCorvane opens the memory itself; this call is for the case that closed the memory
        // but left the application running.
        corvane().OpenMemory(memoryPath());
        if (!powerPoint().Running()) StartPowerPoint();
    }
}

class ClosedMidRun : public Connection {
protected:
    ClosedMidRun() {
        // The literal is split after \x96 because a hex escape takes in as many hex digits as
        // follow, and the "ff" of the word would become part of it.
        StoreUnit("Open the valve.", "\xC3\x96" "ffnen Sie das Ventil.");
        editor = CreateEditingObject();
        // The source is set while everything is still running, so the bridge has a live connection
        // and a search result for the test to break. The log is cleared afterwards so that
        // Prompts() starts from nothing.
        Put(*editor, "SourceRTF", Variant(PlainRtf("Open the valve.")));
        headless().ClearMessageBoxLog();
    }
    // These references must go before the base destructor quits the memory application and the
    // presentation program.
    ~ClosedMidRun() override {
        editor.Reset();
        addIn().editingObject.Reset();
    }
    // Shows the window; `step` runs inside the showing, and the window is hidden afterwards
    // unless the step ended the showing itself.
    void RunShowing(std::function<void()> step) {
        headless().QueueModalStep(std::move(step));
        headless().QueueModalStep([] { window::HideEditingWindow(); });
        EXPECT_EQ(Call(*editor, "ShowForm").ToInt32(), 0);
    }
    window::frmVADirazo& form() { return window::EditingWindow(); }
    automation::Ref<automation::Object> editor;
};

TEST_F(ClosedMidRun, RetryAfterReopeningTakesTheReferencesTwiceAndGetGoesOn) {
    QuitCorvane();
    uint64_t waited = 0;
    RunShowing([&] {
        // The callback runs as the prompt is answered, so the application is back by the time the
        // retry looks for it. It opens the same memory file, in which the stored unit is still
        // present.
        headless().QueueAnswer(MsgBoxResult::Retry, [&] { StartCorvane(); });
        // The count is taken just before the click, so waits from the setup are left out of the
        // difference.
        const uint64_t before = headless().BusyWaitedMs();
        form().ToolsCorvane().ClickButton("Get");
        waited = headless().BusyWaitedMs() - before;
        // One click is enough: after the retry the interrupted Get carries on and fills in the
        // target, and the display shows the match again.
        EXPECT_EQ(Get(*editor, "TargetText").ToString(), "\xC3\x96" "ffnen Sie das Ventil.");
        EXPECT_EQ(form().Navigate(window::kCurrentMatch).Caption(), "100%");
    });
    EXPECT_EQ(Prompts(), std::vector<std::string>{kCorvaneMessage});
    EXPECT_EQ(headless().MessageBoxLog()[0].request.title, "Please Open Corvane");
    EXPECT_EQ(headless().MessageBoxLog()[0].request.buttons, platform::MsgBoxButtons::RetryCancel);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.icon, platform::MsgBoxIcon::Exclamation);
    EXPECT_EQ(waited, 2000u);  // the references were taken twice, each after a one-second pause
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_OK);
}

TEST_F(ClosedMidRun, CancelHidesTheWindowAndLeavesTheReason) {
    QuitCorvane();
    // RunShowing isn't used here because it would queue a second step to hide the window. The
    // cancel has to do that itself, or ShowForm would not return.
    headless().QueueModalStep([&] {
        headless().QueueAnswer(MsgBoxResult::Cancel);
        form().ToolsCorvane().ClickButton("Get");
        EXPECT_FALSE(form().Visible());
    });
    EXPECT_EQ(Call(*editor, "ShowForm").ToInt32(), 0);  // returns: the cancel ended the showing
    EXPECT_EQ(Prompts(), std::vector<std::string>{kCorvaneMessage});
    // The error value outlasts the window, so the caller can tell why the showing ended.
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_NoCorvane);
}

TEST_F(ClosedMidRun, AMemoryThatStaysClosedIsAskedForUntilCancel) {
    corvane().CloseMemory();
    headless().QueueModalStep([&] {
        // Nothing reopens the memory in these answers, so each Retry finds it still closed and
        // leads to another prompt: two retries and a cancel make three prompts.
        headless().QueueAnswer(MsgBoxResult::Retry);
        headless().QueueAnswer(MsgBoxResult::Retry);
        headless().QueueAnswer(MsgBoxResult::Cancel);
        form().ToolsCorvane().ClickButton("Get");
    });
    EXPECT_EQ(Call(*editor, "ShowForm").ToInt32(), 0);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kMemoryMessage, kMemoryMessage, kMemoryMessage}));
    EXPECT_EQ(headless().MessageBoxLog()[0].request.title, "Please Open TM");
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_NoMemoryOpen);
}

TEST_F(ClosedMidRun, AnApplicationFoundWithoutItsMemoryAsksForTheMemoryTwice) {
    // The application comes back without a memory: the search inside the retry asks first,
    // and after that cancel the application's loop asks once more.
    QuitCorvane();
    headless().QueueModalStep([&] {
        headless().QueueAnswer(MsgBoxResult::Retry, [&] {
            StartCorvane();
            // StartCorvane always opens the memory, so it has to be closed again to get an
            // application without one.
            corvane().CloseMemory();
        });
        // Two cancels are needed, one for the search inside the retry and one for the loop around
        // it. The second prompt of the pair doesn't depend on a Retry.
        headless().QueueAnswer(MsgBoxResult::Cancel);
        headless().QueueAnswer(MsgBoxResult::Cancel);
        form().ToolsCorvane().ClickButton("Get");
    });
    EXPECT_EQ(Call(*editor, "ShowForm").ToInt32(), 0);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{kCorvaneMessage, kMemoryMessage, kMemoryMessage}));
    // The reason left behind is the last one met, the closed memory, although the run was first
    // stopped by the missing application.
    EXPECT_EQ(Get(*editor, "ErrorValue").ToInt32(), component::PLR_Err_NoMemoryOpen);
}

}  // namespace
