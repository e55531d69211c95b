// The headless platform's scripting: virtual time, timers, modal steps, message boxes, keys.
#include <gtest/gtest.h>

#include "platform/headless/HeadlessPlatform.h"

using namespace platform;

namespace {

// Drives the headless platform without a real clock, window or user: a test makes its own
// HeadlessPlatform, feeds it virtual time or queued steps and answers, and reads back what was
// recorded. The queues have to be filled before the call that uses them up. Under the starting
// policy, a modal showing or message box that finds its queue empty throws ScriptExhausted instead
// of waiting.
TEST(HeadlessPlatform, TimersFireInTimeOrderAsTimeAdvances) {
    HeadlessPlatform p;
    std::vector<std::string> fired;
    p.StartTimer(2000, [&] { fired.push_back("slow@" + std::to_string(p.Ticks())); });
    const TimerId fast = p.StartTimer(500, [&] { fired.push_back("fast@" + std::to_string(p.Ticks())); });
    p.AdvanceTime(1999);
    EXPECT_EQ(fired, (std::vector<std::string>{"fast@500", "fast@1000", "fast@1500"}));
    p.StopTimer(fast);
    // From 1999 this ends exactly on 4000, and a timer due at the end of an advance still fires:
    // slow at 2000 and 4000 joins three fast entries, which makes five.
    p.AdvanceTime(2001);
    EXPECT_EQ(fired.back(), "slow@4000");
    EXPECT_EQ(fired.size(), 5u);
}

TEST(HeadlessPlatform, BusyWaitsMoveTheClockAcrossTheWrap) {
    HeadlessPlatform p;
    // This is 256 ms before the 32-bit count wraps, so a wait of 1000 ms passes zero and ends at
    // 744; the unsigned subtraction still gives the elapsed time.
    p.SetTickCount(0xFFFFFF00u);
    const uint32_t start = p.TickCount();
    while (p.TickCount() - start < 1000) p.BusyWaitTick();
    EXPECT_EQ(p.BusyWaitedMs(), 1000u);
    EXPECT_LT(p.TickCount(), start);  // wrapped
}

TEST(HeadlessPlatform, ModalShowingsRunQueuedStepsUntilHidden) {
    HeadlessPlatform p;
    bool shown = true;
    int steps = 0;
    p.QueueModalStep([&] { ++steps; });
    p.QueueModalStep([&] { shown = false; });
    p.RunModal("frmTest", [&] { return shown; });
    EXPECT_EQ(steps, 1);
    shown = true;
    // The queue is empty and shown stays true, so nothing could end this showing.
    EXPECT_THROW(p.RunModal("frmTest", [&] { return shown; }), ScriptExhausted);
}

TEST(HeadlessPlatform, MessageBoxesAreLoggedAndAnsweredFromTheQueue) {
    HeadlessPlatform p;
    p.QueueAnswer(MsgBoxResult::Retry);
    EXPECT_EQ(p.MessageBox({"text", "title", MsgBoxButtons::RetryCancel, MsgBoxIcon::Exclamation}), MsgBoxResult::Retry);
    EXPECT_THROW(p.MessageBox({"unexpected", "t"}), ScriptExhausted);
    // The box that threw was logged as well.
    ASSERT_EQ(p.MessageBoxLog().size(), 2u);
    EXPECT_EQ(p.MessageBoxLog()[0].request.title, "title");
    p.SetUnansweredPolicy(HeadlessPlatform::UnansweredPolicy::DefaultButton);
    EXPECT_EQ(p.MessageBox({"q", "t", MsgBoxButtons::YesNoCancel}), MsgBoxResult::Yes);
}

TEST(HeadlessPlatform, KeyStatesReportHeldTogglesAndPressesSinceTheLastLook) {
    HeadlessPlatform p;
    EXPECT_EQ(p.KeyState(vk::NumLock) & 1, 0);
    p.SetToggle(vk::NumLock, true);
    EXPECT_EQ(p.KeyState(vk::NumLock) & 1, 1);
    p.PressKeyAsync(vk::Escape);
    EXPECT_NE(p.AsyncKeyState(vk::Escape), 0);
    EXPECT_EQ(p.AsyncKeyState(vk::Escape), 0);
    p.SetKeyHeld(vk::Escape, true);
    EXPECT_NE(p.AsyncKeyState(vk::Escape), 0);
    p.SendKeys("{F1}");
    EXPECT_EQ(p.SentKeys(), std::vector<std::string>{"{F1}"});
}

}  // namespace
