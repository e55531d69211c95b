// A form's life: load, show, modal showings, close requests with QueryUnload, unload, the
// inner size, resizing, the start-up position and timers.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "forms/Forms.h"

namespace forms {
namespace {

using testing::ErrorNumberOf;
using testing::EventLog;

// Drives forms through loading, showing, closing and unloading on the headless platform that the
// base fixture installs, checking states, events and sizes along the way. Handlers write short
// names into an EventLog, and comparing the whole list checks the order of the events as well as
// their presence. Setup events are dropped by clearing the log before the step under test.
// Whatever has to run while a modal dialog is up is queued before ShowModal, because that call
// returns only after the dialog was hidden or unloaded. Timers tick when a test calls AdvanceTime,
// so tick counts don't depend on real time.
class FormLifecycleTest : public testing::HeadlessTest {};

TEST_F(FormLifecycleTest, LoadRunsOncePerLoadingAndShowRaisesResizeActivateThenFocus) {
    Form form("frmVADirazo");
    auto& box = form.Add<TextBox>("txtOffset");
    EventLog log;
    form.OnLoad = log.Recorder("Load");
    form.OnResize = log.Recorder("Resize");
    form.OnActivate = log.Recorder("Activate");
    box.OnGotFocus = log.Recorder("txtOffset.GotFocus");

    form.Load();
    // The second call finds the form loaded and does nothing; otherwise the log would hold a
    // second "Load".
    form.Load();
    EXPECT_TRUE(form.Loaded());
    EXPECT_FALSE(form.Visible());
    form.Show();
    EXPECT_EQ(log.events, (std::vector<std::string>{"Load", "Resize", "Activate", "txtOffset.GotFocus"}));
    EXPECT_TRUE(form.IsActive());
    EXPECT_EQ(Desktop::Instance().ActiveForm(), &form);

    // Only an unloaded form loads again on Show. The handlers and controls belong to the Form
    // object and outlive the unload, so the same recorders report the second loading.
    ASSERT_TRUE(form.Unload());
    log.Clear();
    form.Show();  // a new loading
    EXPECT_EQ(log.events, (std::vector<std::string>{"Load", "Resize", "Activate", "txtOffset.GotFocus"}));
}

TEST_F(FormLifecycleTest, FailedLoadLeavesTheFormNotLoaded) {
    Form form("frmVADirazo");
    auto& timer = form.Add<Timer>("tmrUpdateButtons");
    timer.SetInterval(2000);
    // The handler fails in the middle of Load. The error must reach the caller, and the form must
    // be rolled back: not listed as loaded, and without its 2000 ms timer left running.
    form.OnLoad = [] { throw automation::Error(429); };
    EXPECT_EQ(ErrorNumberOf([&] { form.Load(); }), 429);
    EXPECT_FALSE(form.Loaded());
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(headless().ActiveTimerCount(), 0u);
    EXPECT_TRUE(Desktop::Instance().LoadedForms().empty());
}

TEST_F(FormLifecycleTest, ModalShowingEndsWhenTheFormIsHiddenOrUnloaded) {
    struct Case {
        const char* what;
        bool unload;
    };
    for (const Case c : {Case{"hide", false}, Case{"unload", true}}) {
        SCOPED_TRACE(c.what);
        Form owner("frmVADirazo");
        Form dialog("frmSubSuperBox");
        EventLog log;
        owner.OnActivate = log.Recorder("owner.Activate");
        owner.OnDeactivate = log.Recorder("owner.Deactivate");
        dialog.OnActivate = log.Recorder("dialog.Activate");
        owner.Show();
        log.Clear();

        // Has to be queued before ShowModal, which runs the step inside its modal loop. The step
        // is also what ends the loop, by hiding or unloading the dialog.
        headless().QueueModalStep([&] {
            EXPECT_TRUE(dialog.ShownModally());
            EXPECT_EQ(headless().ModalDepth(), 1);
            log.Add("step");
            if (c.unload) {
                EXPECT_TRUE(dialog.Unload());
            } else {
                dialog.Hide();
            }
        });
        dialog.ShowModal();
        // Hiding ends the showing but keeps the dialog loaded, so its state can still be read
        // afterwards; unloading ends both.
        EXPECT_EQ(dialog.Loaded(), !c.unload);
        EXPECT_FALSE(dialog.Visible());
        EXPECT_FALSE(dialog.ShownModally());
        // The owner gets the activation back after the modal loop, not from inside the step.
        EXPECT_EQ(log.events,
                  (std::vector<std::string>{"owner.Deactivate", "dialog.Activate", "step", "owner.Activate"}));
        EXPECT_TRUE(owner.IsActive());
    }
}

TEST_F(FormLifecycleTest, ModalShowingOfAShownFormIsAnErrorAndAnEmptyScriptFails) {
    Form form("frmSubSuperBox");
    form.Show();
    // The form is already visible without being modal, and it can't be turned modal in place:
    // error 400. Hiding it first lifts that restriction, as the next call shows.
    EXPECT_EQ(ErrorNumberOf([&] { form.ShowModal(); }), 400);
    form.Hide();
    // No step is queued, so nothing could ever close the dialog. The headless platform throws
    // instead of waiting forever.
    EXPECT_THROW(form.ShowModal(), platform::ScriptExhausted);
}

TEST_F(FormLifecycleTest, OwnerControlLosesTheFocusWhileAModalDialogIsShown) {
    Form owner("frmVADirazo");
    auto& target = owner.Add<HostedControl>("TargetText");
    Form dialog("frmSubSuperBox");
    EventLog log;
    target.OnGotFocus = log.Recorder("target.GotFocus");
    target.OnLostFocus = log.Recorder("target.LostFocus");
    owner.Show();
    // Drops the GotFocus that the control received when the owner was first shown.
    log.Clear();
    headless().QueueModalStep([&] { dialog.Hide(); });
    dialog.ShowModal();
    // The owner remembers which control had the focus: it loses it when the dialog opens and gets
    // it back after the dialog is hidden, with no SetFocus call in between.
    EXPECT_EQ(log.events, (std::vector<std::string>{"target.LostFocus", "target.GotFocus"}));
    EXPECT_TRUE(target.HasFocus());
}

TEST_F(FormLifecycleTest, CloseRequestsReportTheirModeAndCanBeCancelled) {
    const UnloadMode modes[] = {UnloadMode::ControlMenu, UnloadMode::FormCode, UnloadMode::AppWindows,
                                UnloadMode::TaskManager, UnloadMode::MdiForm, UnloadMode::FormOwner};
    for (const UnloadMode mode : modes) {
        SCOPED_TRACE(static_cast<int>(mode));
        Form form("frmVADirazo");
        EventLog log;
        UnloadMode seen = UnloadMode::FormOwner;
        bool refuse = true;
        // Both variables are captured by reference, so the same handler first refuses the close
        // and then, once refuse is false, lets it through.
        form.OnQueryUnload = [&](bool& cancel, UnloadMode m) {
            seen = m;
            log.Add("QueryUnload");
            cancel = refuse;
        };
        // Logs whether the form is still visible, which pins down that Unload is raised before the
        // window goes away.
        form.OnUnload = [&](bool&) { log.Add(form.Visible() ? "Unload(shown)" : "Unload(hidden)"); };
        form.Show();

        // FormCode is the mode reported when code calls Unload itself; the other modes are passed
        // to RequestClose.
        const auto close = [&] { return mode == UnloadMode::FormCode ? form.Unload() : form.RequestClose(mode); };
        EXPECT_FALSE(close());
        EXPECT_EQ(seen, mode);
        EXPECT_TRUE(form.Loaded());
        EXPECT_TRUE(form.Visible());

        refuse = false;
        EXPECT_TRUE(close());
        EXPECT_FALSE(form.Loaded());
        EXPECT_FALSE(form.Visible());
        // The refused close stops after its QueryUnload and never gets to Unload. The accepted one
        // raises both, which makes three entries.
        EXPECT_EQ(log.events, (std::vector<std::string>{"QueryUnload", "QueryUnload", "Unload(shown)"}));
    }
}

TEST_F(FormLifecycleTest, UnloadEventCanCancelAndACloseInsideQueryUnloadIsNotRepeated) {
    Form form("frmVADirazo");
    int queries = 0;
    bool keepInUnload = true;
    form.OnQueryUnload = [&](bool&, UnloadMode) {
        ++queries;
        // The nested call returns false and raises no further QueryUnload. If it did, this handler
        // would call itself without end.
        EXPECT_FALSE(form.Unload());  // the close already under way
    };
    // QueryUnload lets the close pass here, so this later event has the last word. A refusal at
    // this point still leaves the form loaded.
    form.OnUnload = [&](bool& cancel) { cancel = keepInUnload; };
    form.Show();
    EXPECT_FALSE(form.RequestClose());
    EXPECT_TRUE(form.Loaded());
    keepInUnload = false;
    EXPECT_TRUE(form.RequestClose());
    // One query for each of the two RequestClose calls, none for the nested Unload calls.
    EXPECT_EQ(queries, 2);
}

TEST_F(FormLifecycleTest, InnerSizeIsTheOuterSizeLessTheFrame) {
    struct Case {
        BorderStyle style;
        int twipsPerPixel;
        Twips width, height, scaleWidth, scaleHeight;
    };
    // Frames: sizable 4 px a side, fixed 3 px, caption 19 px (tool windows 16 px).
    const Case cases[] = {
        {BorderStyle::Sizable, 15, 7500, 5000, 7380, 4595},
        {BorderStyle::FixedDialog, 15, 4050, 1830, 3960, 1455},
        {BorderStyle::FixedSingle, 15, 4050, 1830, 3960, 1455},
        {BorderStyle::None, 15, 4050, 1830, 4050, 1830},
        {BorderStyle::FixedToolWindow, 15, 3000, 2000, 2910, 1670},
        {BorderStyle::SizableToolWindow, 15, 3000, 2000, 2880, 1640},
        {BorderStyle::Sizable, 12, 7500, 5000, 7404, 4676},
        {BorderStyle::Sizable, 15, 100, 100, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.style));
        // The frame is fixed in pixels, so its size in twips follows the resolution. Sizable at 15
        // twips per pixel takes 2 * 4 * 15 = 120 off the width and (2 * 4 + 19) * 15 = 405 off the
        // height: 7500 x 5000 becomes 7380 x 4595. At 12 it takes 96 and 324.
        headless().SetTwipsPerPixel(c.twipsPerPixel, c.twipsPerPixel);
        Form form("frmTest");
        form.SetBorderStyle(c.style);
        form.Move(0, 0, c.width, c.height);
        EXPECT_EQ(form.ScaleWidth(), c.scaleWidth);
        EXPECT_EQ(form.ScaleHeight(), c.scaleHeight);
        // A form of 100 x 100 is smaller than its own frame, so its inner size stops at 0 instead
        // of going negative. The outer size can't be worked back from that, so the round trip is
        // left out.
        if (c.scaleWidth > 0) {
            form.SetClientSize(c.scaleWidth, c.scaleHeight);
            EXPECT_EQ(form.Width(), c.width);
            EXPECT_EQ(form.Height(), c.height);
        }
    }
}

TEST_F(FormLifecycleTest, ResizeHandlerCanSnapTheSizeBack) {
    Form form("frmVADirazo");
    int resizes = 0;
    form.OnResize = [&] {
        ++resizes;
        // Sets a size only when it is too small. Setting it again at the limit changes nothing and
        // raises no Resize, which lets the chain end.
        if (form.Width() < 5000) form.SetWidth(5000);
        if (form.Height() < 3000) form.SetHeight(3000);
    };
    form.Move(0, 0, 8000, 6000);
    EXPECT_EQ(resizes, 0);  // no window, so no Resize, before the load
    form.Load();
    form.Move(0, 0, 4000, 2000);
    EXPECT_EQ(form.Width(), 5000);
    EXPECT_EQ(form.Height(), 3000);
    EXPECT_EQ(resizes, 3);  // the change and the two corrections
    form.Move(100, 100, 5000, 3000);
    EXPECT_EQ(resizes, 3);  // moving alone is no resize
}

TEST_F(FormLifecycleTest, ResizeHandlerThatNeverSettlesIsCutOff) {
    Form form("frmTest");
    int resizes = 0;
    // Each call makes the form wider and so asks for another Resize. The chain is cut after eight
    // calls; the width set by the eighth still counts, giving 6000 + 120 = 6120.
    form.OnResize = [&] {
        ++resizes;
        form.SetWidth(form.Width() + 15);
    };
    form.Load();
    form.SetWidth(6000);
    EXPECT_EQ(resizes, 8);
    EXPECT_EQ(form.Width(), 6000 + 8 * 15);
}

TEST_F(FormLifecycleTest, CentreOwnerPlacesTheDialogOverItsOwnerWhenFirstShown) {
    Form owner("frmVADirazo");
    owner.Move(1000, 1000, 8000, 6000);
    owner.Show();
    Form dialog("frmSubSuperBox");
    dialog.SetStartUpPosition(StartUpPosition::CenterOwner);
    // Gives the dialog its size; the position 0, 0 is replaced when the dialog is shown. Centring
    // yields 1000 + 1975 = 2975 for Left and 1000 + 2085 = 3085 for Top.
    dialog.Move(0, 0, 4050, 1830);
    headless().QueueModalStep([&] {
        EXPECT_EQ(dialog.Left(), 1000 + (8000 - 4050) / 2);
        EXPECT_EQ(dialog.Top(), 1000 + (6000 - 1830) / 2);
        dialog.Unload();
    });
    dialog.ShowModal();

    // No start-up position is set here, so Show leaves the form where Move put it.
    Form manual("frmManual");
    manual.Move(60, 345, 7500, 5000);
    manual.Show();
    EXPECT_EQ(manual.Left(), 60);
    EXPECT_EQ(manual.Top(), 345);
}

TEST_F(FormLifecycleTest, TimersFireWhileLoadedAndStopAtUnload) {
    Form form("frmVADirazo");
    auto& timer = form.Add<Timer>("tmrUpdateButtons");
    int ticks = 0;
    timer.OnTimer = [&] { ++ticks; };
    timer.SetInterval(2000);
    headless().AdvanceTime(5000);
    EXPECT_EQ(ticks, 0);  // not loaded yet

    form.Load();  // loaded but hidden still counts
    // Ticks fall at 2000 and 4000; the 500 ms left over are dropped by the new interval set next.
    headless().AdvanceTime(4500);
    EXPECT_EQ(ticks, 2);
    timer.SetInterval(1000);  // a new interval counts from now
    headless().AdvanceTime(1000);
    EXPECT_EQ(ticks, 3);
    timer.SetEnabled(false);
    headless().AdvanceTime(5000);
    EXPECT_EQ(ticks, 3);
    // Enabling starts a full interval again; nothing is made up for the 5000 ms spent disabled.
    timer.SetEnabled(true);
    headless().AdvanceTime(1000);
    EXPECT_EQ(ticks, 4);

    ASSERT_TRUE(form.Unload());
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(headless().ActiveTimerCount(), 0u);
    headless().AdvanceTime(10000);
    EXPECT_EQ(ticks, 4);
}

TEST_F(FormLifecycleTest, TimerHandlerMayUnloadItsForm) {
    auto form = std::make_unique<Form>("frmTest");
    auto& timer = form->Add<Timer>("tmrOnce");
    int ticks = 0;
    timer.OnTimer = [&] {
        ++ticks;
        // Unloads the form while its timer's handler is still running. The 1000 ms being advanced
        // would hold ten ticks, but the timer must stop after this one.
        form->Unload();
    };
    timer.SetInterval(100);
    form->Load();
    headless().AdvanceTime(1000);
    EXPECT_EQ(ticks, 1);
    form->Load();
    form.reset();  // destroying a loaded form stops its timers too
    EXPECT_EQ(headless().ActiveTimerCount(), 0u);
}

}  // namespace
}  // namespace forms
