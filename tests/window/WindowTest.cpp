// The editing window: its state after the load, the stored geometry, the resize layout, the box
// focus rules, the close prompt, the unload, the button refresh, the segment look-up and the
// texts of the interface language.
#include <gtest/gtest.h>

#include "automation/ClassRegistry.h"
#include "automation/Error.h"
#include "automation/TypeInfo.h"
#include "component/modSettings.h"
#include "corvane/CorvaneTypeLib.h"
#include "rtfbox/RtfBox.h"
#include "support/EditingRun.h"
#include "window/EditingWindow.h"
#include "window/WindowLayout.h"
#include "window/frmVADirazo.h"

using automation::Variant;
using platform::MsgBoxResult;
using testsupport::PlainRtf;

namespace {

constexpr const char* kGeometry = "VESKAR ZAV Ozodaz";

class Window : public testsupport::EditingRunTest {
protected:
    // The add-in holds a reference to the editing object as well, so both are dropped before the
    // base fixture is taken down.
    ~Window() override {
        editor.Reset();
        addIn().editingObject.Reset();
    }
    void Create() { editor = CreateEditingObject(); }
    window::frmVADirazo& form() { return window::EditingWindow(); }
    // Sets the width inside the frame and keeps the inner height, so the layout limits can be
    // tested exactly, whatever the border measures.
    void SetInnerWidth(forms::Twips width) { form().SetClientSize(width, form().ScaleHeight()); }
    // A missing entry reads as 0, so a test that expects another number also proves that the entry
    // was written.
    int64_t StoredNumber(const char* key) { return component::ReadWholeNumberSetting(kGeometry, "Environment", key, "0"); }
    automation::Ref<automation::Object> editor;
};

TEST_F(Window, TheLoadLeavesTheDesignState) {
    // Taken as a starting value, because the fixture may already have waited before the test
    // began.
    const uint64_t before = headless().BusyWaitedMs();
    Create();
    EXPECT_EQ(headless().BusyWaitedMs() - before, 2000u);  // the bridge's pause and the load's
    const forms::FrameMetrics frame = forms::FrameMetricsOf(forms::BorderStyle::Sizable);
    // The design position belongs to the inner area, so the frame is taken off at 15 twips a
    // pixel: a border of 4 pixels would give a Left of 60 - 60 = 0.
    EXPECT_EQ(form().Left(), 60 - 15 * frame.borderPixels);
    EXPECT_EQ(form().Top(), 345 - 15 * (frame.borderPixels + frame.captionPixels));
    EXPECT_EQ(form().Width(), 7500);
    EXPECT_EQ(form().Height(), 5000);
    // The addresses are compared: the active box has to be the target box itself.
    EXPECT_EQ(&form().ActiveBox(), &form().TargetText());
    EXPECT_FALSE(form().PicColours().Visible());
    EXPECT_EQ(form().PicColours().Width(), 158 * 15);
    EXPECT_EQ(form().PicColours().Height(), 55 * 15);
    EXPECT_EQ(form().ColBlock().BackColor(), 0u);
    EXPECT_TRUE(form().butBackCol(0).Value());
    EXPECT_FALSE(form().butBackCol(1).Value());
    EXPECT_FALSE(form().lblSlideInfo().Visible());
    EXPECT_EQ(form().cmboFont().Text(), "Arial");
    EXPECT_EQ(form().cmboSize().Text(), "12");
    EXPECT_EQ(form().cmboFont().ListCount(), 2);  // Arial in two sets once, Courier New; the raster font left out
    EXPECT_EQ(form().FontNames(), (std::vector<std::string>{"Arial", "Courier New"}));
    EXPECT_EQ(form().FontName(), "DejaVu Sans");
    EXPECT_EQ(form().TabControls().size(), 12u);
    // This goes through all controls of the form, not just the twelve in TabControls, because the
    // target box is active after the load.
    for (forms::Control* control : form().Controls()) EXPECT_FALSE(control->TabStop()) << control->Name();
    EXPECT_EQ(form().ToolsCorvane().ButtonCount(), 23);
    EXPECT_EQ(form().ToolsPP().ButtonCount(), 16);
}

TEST_F(Window, AppliesTheStoredGeometryButNotAZeroPosition) {
    // A stored 0 counts as no position, so Left keeps its design value. Top is judged on its own
    // and is still applied.
    component::WriteSetting(kGeometry, "Environment", "Left", "0");
    component::WriteSetting(kGeometry, "Environment", "Top", "1200");
    component::WriteSetting(kGeometry, "Environment", "Width", "9000.5");
    component::WriteSetting(kGeometry, "Environment", "Height", "6000");
    Create();
    const forms::FrameMetrics frame = forms::FrameMetricsOf(forms::BorderStyle::Sizable);
    EXPECT_EQ(form().Left(), 60 - 15 * frame.borderPixels);
    EXPECT_EQ(form().Top(), 1200);
    EXPECT_EQ(form().Width(), 9000);  // halves to even
    EXPECT_EQ(form().Height(), 6000);
}

TEST_F(Window, TheUnloadStoresTheGeometryAlsoWhenTheMemoryHasGone) {
    Create();
    // None of the four numbers is a design value, so each stored one must come from this move.
    form().Move(300, 400, 8000, 5500);
    // The memory goes first, to show that storing the geometry does not depend on it.
    QuitCorvane();
    window::UnloadEditingWindow();
    EXPECT_FALSE(window::EditingWindowLoaded());
    EXPECT_EQ(StoredNumber("Left"), 300);
    EXPECT_EQ(StoredNumber("Top"), 400);
    EXPECT_EQ(StoredNumber("Width"), 8000);
    EXPECT_EQ(StoredNumber("Height"), 5500);
    EXPECT_EQ(component::ReadSetting(kGeometry, "Environment", "Width", ""), "8000");
}

TEST_F(Window, ResizingKeepsTheMinimumSizeAndLaysOutTheToolbarsAndBoxes) {
    Create();
    // Both measures lie below the minimum and are raised separately, 4000 to 5000 and 2000 to
    // 3000.
    form().Move(form().Left(), form().Top(), 4000, 2000);
    EXPECT_EQ(form().Width(), 5000);
    EXPECT_EQ(form().Height(), 3000);

    // The toolbars need 6945 and 8475, together 15420, and share a row only when the window is
    // wider than that. At 15421 the second one gets the remaining 8476. At 15420 they are stacked
    // and both take the full width. At 6000 neither goes below its own need, so both are wider
    // than the window.
    const struct {
        forms::Twips inner;
        bool oneRow;
        forms::Twips corvaneWidth, formattingWidth;
    } cases[] = {{15420, false, 15420, 15420}, {15421, true, 6945, 15421 - 6945}, {6000, false, 6945, 8475},
                 {8000, false, 8000, 8475}};
    // Leaves the minimum height behind, so that there is room for both boxes even with the
    // toolbars in two rows.
    form().SetHeight(6000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inner);
        SetInnerWidth(c.inner);
        EXPECT_EQ(form().ToolsCorvane().Width(), c.corvaneWidth);
        EXPECT_EQ(form().ToolsPP().Width(), c.formattingWidth);
        EXPECT_EQ(form().ToolsPP().Top(), c.oneRow ? 0 : form().ToolsCorvane().Height());
        EXPECT_EQ(form().ToolsPP().Left(), c.oneRow ? 6945 : 0);
        // The boxes share the height between the toolbars and the bottom strip.
        const forms::Twips top = form().ToolsPP().Top() + form().ToolsPP().Height();
        const forms::Twips bottom = form().ScaleHeight() - form().BottomHolder().Height();
        // A gap of 50 twips is kept above, between and below the boxes, and at both sides, which
        // is where the 100 in the width check comes from.
        EXPECT_EQ(form().SourceSlot().Top(), top + 50);
        EXPECT_EQ(form().SourceSlot().Height(), form().TargetSlot().Height());
        EXPECT_EQ(form().TargetSlot().Top(), form().SourceSlot().Top() + form().SourceSlot().Height() + 50);
        // The one twip allows for halving an odd height: 2003 split into two boxes of 1002 takes
        // 2004.
        EXPECT_LE(form().TargetSlot().Top() + form().TargetSlot().Height() + 50, bottom + 1);
        EXPECT_EQ(form().SourceSlot().Width(), c.inner - 100);
        EXPECT_LE(form().PicColours().Left() + form().PicColours().Width(), c.inner);
    }
}

TEST_F(Window, AResizeClosesThePaletteAndPlacesTheColourBar) {
    Create();
    // Sets up an open palette by hand, with its button pressed, so that the resize has both to
    // undo.
    form().PicColours().SetVisible(true);
    form().ToolsPP().Button("Colour").SetValue(forms::ButtonValue::Pressed);
    // One pixel is enough to set off the resize.
    form().SetWidth(form().Width() + 15);
    EXPECT_FALSE(form().PicColours().Visible());
    EXPECT_EQ(form().ToolsPP().Button("Colour").Value(), forms::ButtonValue::Unpressed);
    const forms::ToolbarButton& colour = form().ToolsPP().Button("Colour");
    // The bar lies inside the Colour button, 5 pixels in and 16 down, and is 11 by 2 pixels. Its
    // place is counted without the toolbar's Top, whereas the palette's below adds it; at this
    // width the toolbar is in the second row, so the difference matters.
    EXPECT_EQ(form().ColBlock().Left(), colour.Left() + 5 * 15);
    EXPECT_EQ(form().ColBlock().Top(), colour.Top() + 16 * 15);
    EXPECT_EQ(form().ColBlock().Width(), 11 * 15);
    EXPECT_EQ(form().ColBlock().Height(), 2 * 15);
    EXPECT_EQ(form().PicColours().Top(), form().ToolsPP().Top() + colour.Top() + colour.Height() + 30);
}

TEST_F(Window, WhileABoxHasTheFocusNoTabControlIsATabStop) {
    Create();
    // Queued before ShowForm, which runs the step once the window is showing with the focus in the
    // target box.
    headless().QueueModalStep([&] {
        EXPECT_TRUE(form().BoxHasFocus());
        EXPECT_EQ(&form().ActiveBox(), &form().TargetText());
        // Leaving the boxes turns the tab stops on, and going back to either box turns them off
        // again, so that Tab can be typed as text there.
        form().Navigate(2).SetFocus();
        EXPECT_FALSE(form().BoxHasFocus());
        for (forms::Control* control : form().TabControls()) EXPECT_TRUE(control->TabStop()) << control->Name();
        EXPECT_FALSE(form().ToolsCorvane().TabStop());  // outside TabControls
        form().SourceText().SetFocus();
        EXPECT_EQ(&form().ActiveBox(), &form().SourceText());
        for (forms::Control* control : form().TabControls()) EXPECT_FALSE(control->TabStop()) << control->Name();
        // Ends the modal showing; without it ShowForm would have no reason to return.
        window::HideEditingWindow();
    });
    Call(*editor, "ShowForm");
}

TEST_F(Window, ClosingAsksOnlyWhenTheTargetHoldsTextAndCancelKeepsTheSelection) {
    Create();
    Put(*editor, "SourceRTF", Variant(PlainRtf("Source")));
    // An empty target closes without a question.
    headless().QueueModalStep([&] { EXPECT_TRUE(form().RequestClose(forms::UnloadMode::ControlMenu)); });
    Call(*editor, "ShowForm");
    EXPECT_TRUE(headless().MessageBoxLog().empty());

    window::LoadEditingWindow();
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel bleibt")));
    headless().QueueModalStep([&] {
        rtfbox::Selection selection = form().TargetText().Editor().Selection();
        // A selection from 2 to 4 lies inside the text, so a caret put back to the start or the
        // end would be noticed.
        selection.SetStart(2);
        selection.SetEnd(4);
        // The answer has to be waiting before the close is requested, because the message box
        // takes it while RequestClose is still running.
        headless().QueueAnswer(MsgBoxResult::Cancel);
        EXPECT_FALSE(form().RequestClose(forms::UnloadMode::AppWindows));
        EXPECT_TRUE(form().Visible());
        EXPECT_EQ(selection.Start(), 2);
        EXPECT_EQ(selection.End(), 4);
        EXPECT_TRUE(form().TargetSlot().HasFocus());
        headless().QueueAnswer(MsgBoxResult::No);
        EXPECT_TRUE(form().RequestClose(forms::UnloadMode::TaskManager));
    });
    Call(*editor, "ShowForm");
    // One box for Cancel and one for No; the close with the empty target added none.
    ASSERT_EQ(headless().MessageBoxLog().size(), 2u);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.buttons, platform::MsgBoxButtons::YesNoCancel);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.icon, platform::MsgBoxIcon::Exclamation);
    EXPECT_TRUE(addIn().savedTargets.empty());  // No saves nothing

    // A command's hide and the program's unload never ask.
    window::LoadEditingWindow();
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
    // The button's command ends the showing itself, so the step needs no hide. It also saves the
    // target, and as No saved nothing, that is the single entry counted below.
    headless().QueueModalStep([&] { form().ToolsCorvane().ClickButton("Close"); });
    Call(*editor, "ShowForm");
    EXPECT_EQ(headless().MessageBoxLog().size(), 2u);
    EXPECT_EQ(addIn().savedTargets.size(), 1u);
}

TEST_F(Window, TheTimerRefreshesThePlaceButtonsEveryTwoSecondsWhileLoaded) {
    Create();
    Put(*editor, "SourceRTF", Variant(PlainRtf("Turn it 45 degrees.")));
    EXPECT_TRUE(form().ToolsCorvane().Button("CurrentPlace").Enabled());
    // Switched off by hand although the source has a number to place, so only the timer's refresh
    // can switch it on again.
    form().ToolsCorvane().Button("CurrentPlace").SetEnabled(false);
    // One millisecond short of the interval, then the last one: the refresh must come at 2000 and
    // not before.
    headless().AdvanceTime(1999);
    EXPECT_FALSE(form().ToolsCorvane().Button("CurrentPlace").Enabled());
    headless().AdvanceTime(1);
    EXPECT_TRUE(form().ToolsCorvane().Button("CurrentPlace").Enabled());
    window::UnloadEditingWindow();
    // The timer must end with the window, or a later tick would reach a form that is no longer
    // loaded.
    EXPECT_EQ(headless().ActiveTimerCount(), 0u);
}

// A look-up control that fails a given number of times before it answers.
class FlakyLookup : public automation::Object {
public:
    // Describes the control under the member names and dispatch numbers of the Corvane type
    // library, so the window can call it like the usual one. The two object properties and the
    // registration accept their argument and do nothing; only LookUpSegment has behaviour. The
    // description is built at the first call and shared by all instances.
    static const automation::TypeInfo& Type() {
        namespace id = corvane::typelib::dispid::lookup;
        static const automation::TypeInfo type =
            automation::ClassBuilder<FlakyLookup>("PPCorvane", "{D0000000-0000-0000-0000-000000000001}", "_PPCorvane",
                                                  "{D0000000-0000-0000-0000-000000000002}")
                .PutRef("TMApplication", id::TMApplication, automation::ByRef("App", "Object"),
                        [](FlakyLookup&, automation::Arguments&) { return Variant(); })
                .PutRef("TMMemory", id::TMMemory, automation::ByRef("Memory", "Object"),
                        [](FlakyLookup&, automation::Arguments&) { return Variant(); })
                .Method("RegisterWithClientCode", id::RegisterWithClientCode, {automation::ByRef("Code", "Long")}, "",
                        [](FlakyLookup&, automation::Arguments&) { return Variant(); })
                .Method("LookUpSegment", id::LookUpSegment,
                        {automation::ByRef("Text", "String"), automation::ByRef("NC", "Long"),
                         automation::ByRef("NF", "Long"), automation::ByRef("NT", "Long")},
                        "Boolean",
                        [](FlakyLookup& self, automation::Arguments& a) {
                            // Counted before the throw, so failed attempts are included in calls.
                            ++self.calls;
                            if (self.calls <= self.failures) throw automation::Error(5, "PPCorvane");
                            // The arguments after the text are passed by reference and carry the
                            // counts back. A failing attempt throws before this point and leaves
                            // them as they were.
                            a[1] = Variant(int32_t{1});
                            a[2] = Variant(int32_t{2});
                            a[3] = Variant(int32_t{3});
                            return Variant(true);
                        })
                .Build();
        return type;
    }
    FlakyLookup() : Object(Type()) {}
    int failures = 0;
    int calls = 0;
};

TEST_F(Window, TheLookUpTriesFiveTimesAndGivesEmptyWhenAllFail) {
    // With 0 failures one call is enough, with 4 the fifth and last try succeeds, and with 5 all
    // tries are used up. That is the smaller of failures + 1 and 5.
    for (int failures : {0, 4, 5}) {
        SCOPED_TRACE(failures);
        auto lookup = automation::New<FlakyLookup>();
        lookup->failures = failures;
        // Registered under the look-up control's class before the load, so that the loading window
        // gets this object. The factory hands out the same instance that the test holds, which
        // makes its call count readable.
        const uint32_t cookie = automation::LocalClasses::Register(
            corvane::typelib::kLookupControlClass, FlakyLookup::Type().clsid, [&] { return automation::Ref<automation::Object>(lookup); });
        window::UnloadEditingWindow();
        window::LoadEditingWindow();
        std::string text = "abc";
        // The starting value of -1 cannot come from a look-up here, so it shows whether the counts
        // were written.
        int32_t nc = -1, nf = -1, nt = -1;
        const Variant found = form().myFindSegment(text, nc, nf, nt);
        EXPECT_EQ(lookup->calls, std::min(failures + 1, 5));
        if (failures < 5) {
            EXPECT_EQ(found, Variant(true));
            // The control reports 1, 2 and 3, so the sum of 6 shows that all three came through.
            EXPECT_EQ(nc + nf + nt, 6);
        } else {
            EXPECT_TRUE(found.IsEmpty());
            EXPECT_EQ(nc, -1);
        }
        // The factory refers to this round's local variable, so it has to be withdrawn before the
        // round ends.
        automation::LocalClasses::Revoke(cookie);
        // The first round runs with the window alone; the editing object is made here, after the
        // control has been withdrawn, and stays for the later rounds.
        if (!editor) Create();
    }
}

TEST_F(Window, TheLookUpCountsExactAndFuzzyMatchesAndTerms) {
    corvane().CloseMemory();
    QuitCorvane();
    // Corvane is started again with a term list, and the units are stored before the editing
    // object is made. The look-up then has one exact match, one similar sentence and the term
    // "valve" to find.
    StartCorvane({{"valve", "Ventil"}});
    // The literal is split because a hex escape runs on through every hex digit that follows, and
    // the f of the next letters is one.
    StoreUnit("Open the valve.", "\xC3\x96" "ffnen Sie das Ventil.");
    StoreUnit("Open the valve now.", "\xC3\x96" "ffnen Sie jetzt das Ventil.");
    Create();
    std::string text = PlainRtf("Open the valve.");
    int32_t nc = 0, nf = 0, nt = 0;
    // Variant copies the three numbers, so this call can show only the result.
    EXPECT_TRUE(Call(*editor, "FindSegment", {Variant(text), Variant(nc), Variant(nf), Variant(nt)}).ToBool());
    std::vector<Variant> args{Variant(text), Variant(int32_t{0}), Variant(int32_t{0}), Variant(int32_t{0})};
    // Invoke writes the counts back into the argument list itself, which is why they are read from
    // args.
    EXPECT_EQ(editor->Invoke(editor->IdOfName("FindSegment"), automation::MemberKind::Method, args), Variant(true));
    EXPECT_EQ(args[1].ToInt32(), 1);
    EXPECT_EQ(args[2].ToInt32(), 1);
    EXPECT_EQ(args[3].ToInt32(), 1);
    std::vector<Variant> none{Variant(PlainRtf("Quantum chromodynamics")), Variant(int32_t{0}), Variant(int32_t{0}),
                              Variant(int32_t{0})};
    EXPECT_EQ(editor->Invoke(editor->IdOfName("FindSegment"), automation::MemberKind::Method, none), Variant(false));
}

TEST_F(Window, CaptionsTipsAndIconsFollowTheInterfaceLanguage) {
    // The order matters at the end: the last row leaves the window in Spanish, and the checks
    // after the loop build on that.
    const struct {
        const char* stored;
        const char* caption;
        const char* boldImage;
        const char* closeTip;
        const char* display;
    } cases[] = {{"2", "VESKAR Pelorin f\xC3\xBCr PowerPoint", "Bold1031", "Schlie\xC3\x9F" "en ohne Speichern", "Hintergrundfarbe:"},
                 {"3", "VESKAR Pelorin for PowerPoint", "Bold1033", "Close", "Display Colour :"},
                 {"1", "VESKAR Pelorin pour PowerPoint", "Bold1036", "Fermer", "Affichage des couleurs :"},
                 {"4", "VESKAR Pelorin para PowerPoint", "Bold1034", "Cerrar", "Color de pantalla:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        component::WriteSetting("VADirazo", "Options", "Lang", c.stored);
        // Both references have to go, so that Create makes a new object and the window loads again
        // with the language just stored.
        editor.Reset();
        addIn().editingObject.Reset();
        Create();
        EXPECT_EQ(form().Caption(), c.caption);
        EXPECT_EQ(form().lblDisplayText().Caption(), c.display);
        EXPECT_EQ(form().ToolsPP().Button("Bold").Image(), c.boldImage);
        // These two pictures stay the same in each of the four languages, unlike the one for Bold.
        EXPECT_EQ(form().ToolsPP().Button("Help").Image(), "Help1033");
        EXPECT_EQ(form().ToolsPP().Button("Painter").Image(), "FormatPainter1033");
        EXPECT_EQ(form().ToolsCorvane().Button("Close").ToolTipText(), c.closeTip);
    }
    // A loaded window keeps its texts until it loads again.
    component::WriteSetting("VADirazo", "Options", "Lang", "0");
    EXPECT_EQ(form().Caption(), "VESKAR Pelorin para PowerPoint");
    EXPECT_EQ(form().butBackCol(0).ToolTipText(), "Autom\xC3\xA1tico");
    EXPECT_EQ(form().butBackCol(1).ToolTipText(), "");
    EXPECT_EQ(form().cmboZoom().ToolTipText(), "Zoom");
}

}  // namespace
