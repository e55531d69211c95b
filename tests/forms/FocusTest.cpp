// The focus: SetFocus and its events, the tab order, where the focus goes when its control
// disappears, clicks that take the focus, and the slot of an outside control.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "forms/Forms.h"
#include "platform/Keyboard.h"

namespace forms {
namespace {

using testing::ErrorNumberOf;
using testing::EventLog;

// Drives one form of six controls through SetFocus, keys and clicks and checks which control is
// active and which focus events are raised in what order. The focus handlers of all the controls
// write to one shared log, so the order across controls can be compared as a whole. Tests show the
// form before they move the focus, since a hidden form refuses it, and clear the log just before
// the step under check so that earlier events do not mix in. Some replace a handler to act in the
// middle of a change.
class FocusTest : public testing::HeadlessTest {
protected:
    FocusTest() {
        // The order of adding is also the tab order, indexes 0 to 5. The label takes a place in it
        // although it cannot take the focus.
        font_ = &form_.Add<ComboBox>("cmboFont");
        size_ = &form_.Add<ComboBox>("cmboSize");
        source_ = &form_.Add<HostedControl>("SourceText");
        target_ = &form_.Add<HostedControl>("TargetText");
        label_ = &form_.Add<Label>("lblDisplayText");
        ok_ = &form_.Add<CommandButton>("butOK");
        for (Control* control : form_.Controls()) {
            control->OnGotFocus = log_.Recorder(control->Name() + ".GotFocus");
            control->OnLostFocus = log_.Recorder(control->Name() + ".LostFocus");
        }
    }

    Form form_{"frmTest"};
    EventLog log_;
    // Borrowed pointers to controls that the form keeps; they are valid as long as form_ is.
    ComboBox* font_;
    ComboBox* size_;
    HostedControl* source_;
    HostedControl* target_;
    Label* label_;
    CommandButton* ok_;
};

TEST_F(FocusTest, SetFocusRaisesLostFocusOnTheOldControlThenGotFocusOnTheNew) {
    form_.Show();
    EXPECT_EQ(form_.ActiveControl(), font_);  // the first tab stop
    log_.Clear();
    target_->SetFocus();
    source_->SetFocus();
    source_->SetFocus();  // already there: nothing
    EXPECT_EQ(log_.events, (std::vector<std::string>{"cmboFont.LostFocus", "TargetText.GotFocus",
                                                     "TargetText.LostFocus", "SourceText.GotFocus"}));
    EXPECT_EQ(form_.ActiveControl(), source_);
    EXPECT_TRUE(source_->HasFocus());
}

TEST_F(FocusTest, ControlsThatCannotTakeTheFocusRefuseSetFocus) {
    struct Case {
        const char* what;
        std::function<void()> prepare;
        Control* control;
    };
    const Case cases[] = {
        {"form hidden", [] {}, nullptr},
        {"control hidden", [&] { form_.Show(); size_->SetVisible(false); }, nullptr},
        {"control disabled", [&] { form_.Show(); size_->SetEnabled(false); }, nullptr},
        {"label", [&] { form_.Show(); }, label_},
    };
    // The cases share one form and run in order. The first needs no preparation because the form
    // has not been shown yet; each round ends by restoring cmboSize and hiding the form, so that a
    // case fails for its own reason only.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        // A case that names no control tests cmboSize.
        Control& control = c.control ? *c.control : static_cast<Control&>(*size_);
        EXPECT_FALSE(control.CanTakeFocus());
        EXPECT_EQ(ErrorNumberOf([&] { control.SetFocus(); }), 5);
        size_->SetVisible(true);
        size_->SetEnabled(true);
        form_.Hide();
    }
}

TEST_F(FocusTest, TabMovesAlongTheTabOrderOverTabStopsOnly) {
    form_.Show();
    // Moving a control to index 0 pushes back those that stood before it: cmboFont goes from 0 to
    // 1, while butOK, behind both, keeps 5.
    size_->SetTabIndex(0);  // now cmboSize, cmboFont, SourceText, TargetText, label, butOK
    EXPECT_EQ(font_->TabIndex(), 1);
    EXPECT_EQ(ok_->TabIndex(), 5);
    source_->SetTabStop(false);
    target_->SetEnabled(false);
    size_->SetFocus();

    std::vector<std::string> visited;
    // Three stops remain, so four presses go round once and one further: cmboFont, butOK, back to
    // cmboSize, cmboFont. Shift+Tab then returns to cmboSize.
    for (int i = 0; i < 4; ++i) {
        form_.PressKey(platform::vk::Tab);
        visited.push_back(form_.ActiveControl()->Name());
    }
    EXPECT_EQ(visited, (std::vector<std::string>{"cmboFont", "butOK", "cmboSize", "cmboFont"}));
    form_.PressKey(platform::vk::Tab, modifier::Shift);
    EXPECT_EQ(form_.ActiveControl(), size_);
}

TEST_F(FocusTest, TabMovesNowhereWhenNoOtherControlIsATabStop) {
    form_.Show();
    for (Control* control : form_.Controls()) control->SetTabStop(false);
    // Still allowed: TabStop governs the Tab key, not SetFocus.
    target_->SetFocus();
    log_.Clear();
    form_.PressKey(platform::vk::Tab);
    form_.PressKey(platform::vk::Tab, modifier::Shift);
    EXPECT_EQ(form_.ActiveControl(), target_);
    // The search for the next stop ends where it began, and that must not raise a LostFocus and
    // GotFocus pair.
    EXPECT_TRUE(log_.events.empty());
}

TEST_F(FocusTest, HidingOrDisablingTheFocusedControlMovesTheFocusOn) {
    form_.Show();
    source_->SetFocus();
    log_.Clear();
    // The focus goes to the next control in tab order that can take it: from SourceText to
    // TargetText, then past the label to butOK.
    source_->SetVisible(false);
    EXPECT_EQ(form_.ActiveControl(), target_);
    target_->SetEnabled(false);
    EXPECT_EQ(form_.ActiveControl(), ok_);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"SourceText.LostFocus", "TargetText.GotFocus",
                                                     "TargetText.LostFocus", "butOK.GotFocus"}));
}

TEST_F(FocusTest, FocusChangesInAnInactiveFormLeaveTheActivationAlone) {
    form_.Show();
    source_->SetFocus();
    Form other("frmOther");
    other.Show();
    log_.Clear();
    source_->SetVisible(false);  // the form notes the next control but stays inactive
    EXPECT_TRUE(other.IsActive());
    EXPECT_EQ(form_.ActiveControl(), target_);
    EXPECT_TRUE(log_.events.empty());
    ok_->SetFocus();  // giving a control the focus activates its form
    EXPECT_TRUE(form_.IsActive());
    // No LostFocus for TargetText: it was noted as the active control while the form was inactive
    // and did not get a GotFocus, so it has nothing to lose.
    EXPECT_EQ(log_.events, (std::vector<std::string>{"butOK.GotFocus"}));
}

TEST_F(FocusTest, LostFocusHandlerMayMoveTheFocusElsewhere) {
    form_.Show();
    target_->SetFocus();
    // Replaces the recorder set in the constructor, so the handler has to log the event itself.
    target_->OnLostFocus = [&] {
        log_.Add("TargetText.LostFocus");
        ok_->SetFocus();
    };
    log_.Clear();
    // LostFocus is raised first, and its handler gives the focus to butOK. The outer call must
    // notice this and give up; if it went on, cmboSize would take the focus away again.
    size_->SetFocus();
    EXPECT_EQ(form_.ActiveControl(), ok_);
    EXPECT_FALSE(size_->HasFocus());
    EXPECT_EQ(log_.events, (std::vector<std::string>{"TargetText.LostFocus", "butOK.GotFocus"}));
}

TEST_F(FocusTest, AClickTakesTheFocusBeforeTheClickEvent) {
    form_.Show();
    target_->SetFocus();
    ok_->OnClick = log_.Recorder("butOK.Click");
    log_.Clear();
    // Because the focus moves first, a LostFocus handler of the box has already run when the click
    // handler acts.
    ok_->Click();
    EXPECT_EQ(log_.events, (std::vector<std::string>{"TargetText.LostFocus", "butOK.GotFocus", "butOK.Click"}));
    ok_->SetEnabled(false);
    log_.Clear();
    ok_->Click();  // a disabled button hears nothing and takes nothing
    EXPECT_TRUE(log_.events.empty());
}

TEST_F(FocusTest, OutsideControlAsksForTheFocusThroughItsSlot) {
    // A refusal is answered with false here, where SetFocus raises an error.
    EXPECT_FALSE(target_->RequestFocus());  // form not shown
    form_.Show();
    log_.Clear();
    EXPECT_TRUE(target_->RequestFocus());
    EXPECT_EQ(log_.events, (std::vector<std::string>{"cmboFont.LostFocus", "TargetText.GotFocus"}));
    source_->SetFocusable(false);
    EXPECT_FALSE(source_->RequestFocus());
    EXPECT_TRUE(target_->HasFocus());
}

TEST_F(FocusTest, SlotKeepingTabLetsCtrlTabMoveOn) {
    form_.Show();
    // With this set, a plain Tab stays in the box and Ctrl+Tab is the way out.
    target_->SetAcceptsTab(true);
    std::vector<int16_t> keysSeen;
    target_->OnKeyDown = [&](int16_t& key, int16_t) { keysSeen.push_back(key); };
    target_->SetFocus();
    form_.PressKey(platform::vk::Tab);
    EXPECT_EQ(form_.ActiveControl(), target_);
    form_.PressKey(platform::vk::Tab, modifier::Ctrl);
    EXPECT_EQ(form_.ActiveControl(), ok_);  // the label after the box takes no focus
    // The box sees both presses, including the one that moves the focus away.
    EXPECT_EQ(keysSeen, (std::vector<int16_t>{platform::vk::Tab, platform::vk::Tab}));
}

TEST_F(FocusTest, SlotReportsLayoutChangesOnceEvenWhenTheHostAdjustsTheSize) {
    int reports = 0;
    target_->OnLayoutChanged = [&] {
        ++reports;
        // The division rounds down to a multiple of 15: 1457 / 15 is 97, and 97 * 15 is 1455. This
        // changes the layout inside its own report, so the slot must not report again, or the
        // handler would be entered a second time.
        target_->SetHeight(target_->Height() / 15 * 15);  // the outside control keeps whole pixels
    };
    target_->Move(120, 2520, 9255, 1457);
    EXPECT_EQ(target_->Height(), 1455);
    EXPECT_EQ(reports, 1);
    // Hiding is reported as a layout change as well. The height is already a multiple of 15, so
    // the handler leaves it as it is.
    target_->SetVisible(false);
    EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace forms
