// An editing run on a server memory whose server goes away mid-run: the component asks for the
// memory with its usual Retry/Cancel prompt, and once the server is back a Retry goes on.
#include <gtest/gtest.h>

#include "PgTestServer.h"
#include "corvane/Memory.h"
#include "component/PelorinTypes.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using corvanetest::PgTestServer;
using platform::MsgBoxResult;
using testsupport::PlainRtf;

namespace {

// Drives an editing run through queued steps while the PostgreSQL server behind its memory is
// down. The tests share one server, but SetUp gives each a new database with one stored unit. Each
// test kills the server, queues what the user would do, then calls ShowForm and checks the prompts
// and the error value. A test must leave the server running, because the next SetUp creates its
// database there.
const char* kMemoryMessage = "No Memory open in VESKAR Corvane.\rCannot continue until a Translation Memory is open.";

class ServerEditingRun : public testsupport::EditingRunTest {
protected:
    static void SetUpTestSuite() { server_ = new PgTestServer(); }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(server_->ok()) << server_->error();
        const std::string memory = server_->Connection(server_->NewDatabase());
        corvane::Memory::Create(memory, "en", "de");
        corvane().OpenMemory(memory);
        // The literal is split because a hex escape takes in all hex digits that follow, and the f
        // of "ffnen" is one.
        StoreUnit("Open the valve.", "\xC3\x96" "ffnen Sie das Ventil.");
        editor_ = CreateEditingObject();
        Put(*editor_, "SourceRTF", Variant(PlainRtf("Open the valve.")));
        // Messages from the setup are dropped, so Prompts() lists just those of the run.
        headless().ClearMessageBoxLog();
    }
    void TearDown() override {
        editor_.Reset();
        addIn().editingObject.Reset();
    }
    std::vector<std::string> Prompts() {
        std::vector<std::string> texts;
        for (const auto& record : headless().MessageBoxLog()) texts.push_back(record.request.text);
        return texts;
    }
    static PgTestServer* server_;
    automation::Ref<automation::Object> editor_;
};

PgTestServer* ServerEditingRun::server_ = nullptr;

TEST_F(ServerEditingRun, AServerLostMidRunAsksForTheMemoryAndARetryGoesOnOnceItIsBack) {
    server_->Kill();
    headless().QueueModalStep([&] {
        // The server comes back as part of the Retry answer, so the first attempt fails and the
        // retried one finds the unit. A single recorded prompt confirms that one Retry was enough.
        headless().QueueAnswer(MsgBoxResult::Retry, [&] { server_->Start(); });
        window::EditingWindow().ToolsCorvane().ClickButton("Get");
        EXPECT_EQ(Get(*editor_, "TargetText").ToString(), "\xC3\x96" "ffnen Sie das Ventil.");
    });
    // A successful Get leaves the window open, so a second step hides it to let ShowForm return.
    headless().QueueModalStep([] { window::HideEditingWindow(); });
    EXPECT_EQ(Call(*editor_, "ShowForm").ToInt32(), 0);
    EXPECT_EQ(Prompts(), std::vector<std::string>{kMemoryMessage});
    EXPECT_EQ(Get(*editor_, "ErrorValue").ToInt32(), component::PLR_Err_OK);
}

TEST_F(ServerEditingRun, CancelWhileTheServerIsGoneEndsTheRunWithNoMemoryOpen) {
    server_->Kill();
    // No step hides the window here: Cancel itself has to end the run. ShowForm still returns 0,
    // and the failure shows in ErrorValue.
    headless().QueueModalStep([&] {
        headless().QueueAnswer(MsgBoxResult::Cancel);
        window::EditingWindow().ToolsCorvane().ClickButton("Get");
    });
    EXPECT_EQ(Call(*editor_, "ShowForm").ToInt32(), 0);
    EXPECT_EQ(Prompts(), std::vector<std::string>{kMemoryMessage});
    EXPECT_EQ(Get(*editor_, "ErrorValue").ToInt32(), component::PLR_Err_NoMemoryOpen);
    server_->Start();
}

}  // namespace
