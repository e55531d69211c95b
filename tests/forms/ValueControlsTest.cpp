// Toggle buttons, check boxes and spin buttons raise their events for real changes only,
// whether a person or the code makes them.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "forms/Forms.h"
#include "platform/Keyboard.h"

namespace forms {
namespace {

using testing::ErrorNumberOf;
using testing::EventLog;

class ValueControlsTest : public testing::HeadlessTest {
protected:
    Form form_{"frmTest"};
    EventLog log_;
};

TEST_F(ValueControlsTest, ToggleButtonRaisesChangeAndClickOnlyWhenItsValueChanges) {
    auto& toggle = form_.Add<ToggleButton>("butBackCol", 1);
    toggle.OnChange = log_.Recorder("Change");
    toggle.OnClick = [&] { log_.Add(toggle.Value() ? "Click pressed" : "Click unpressed"); };
    toggle.SetValue(false);
    toggle.SetValue(true);
    toggle.SetValue(true);
    form_.Show();
    toggle.Click();
    EXPECT_EQ(log_.events, (std::vector<std::string>{"Change", "Click pressed", "Change", "Click unpressed"}));
    EXPECT_TRUE(toggle.HasFocus());

    auto& other = form_.Add<ToggleButton>("butBackCol", 2);
    other.SetTakeFocusOnClick(false);
    other.Click();
    EXPECT_TRUE(other.Value());
    EXPECT_TRUE(toggle.HasFocus());
}

TEST_F(ValueControlsTest, ToggleGroupGuardSeesOneNestedEventPerRealChange) {
    // Four display colour buttons, exactly one pressed; a click presses the clicked one and
    // releases the rest, and a re-entry counter ignores the nested clicks that setting the
    // values raises.
    std::vector<ToggleButton*> buttons;
    for (int i = 0; i < 4; ++i) buttons.push_back(&form_.Add<ToggleButton>("butBackCol", i));
    int depth = 0;
    int nested = 0;
    int applied = 0;
    for (int k = 0; k < 4; ++k) {
        buttons[static_cast<std::size_t>(k)]->OnClick = [&, k] {
            if (++depth >= 2) {
                --depth;
                ++nested;
                return;
            }
            for (int i = 0; i < 4; ++i) buttons[static_cast<std::size_t>(i)]->SetValue(i == k);
            ++applied;
            depth = 0;
        };
    }
    buttons[0]->SetValue(true);  // design state: the first pressed (one application)
    form_.Show();
    nested = applied = 0;

    buttons[2]->Click();  // 2 goes down by the click; setting the values releases 0
    EXPECT_EQ(applied, 1);
    EXPECT_EQ(nested, 1);
    buttons[2]->Click();  // the click releases 2; the handler presses it again
    EXPECT_EQ(applied, 2);
    EXPECT_EQ(nested, 2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(buttons[static_cast<std::size_t>(i)]->Value(), i == 2);
}

TEST_F(ValueControlsTest, CheckBoxRaisesClickWhenItsValueChanges) {
    auto& check = form_.Add<CheckBox>("chkSuper");
    check.OnClick = [&] { log_.Add("Click " + std::to_string(static_cast<int>(check.Value()))); };
    check.SetValue(CheckValue::Unchecked);
    check.SetValue(CheckValue::Checked);
    check.SetValue(CheckValue::Checked);
    check.SetValue(CheckValue::Grayed);
    form_.Show();
    check.Click();  // grayed becomes unchecked
    check.Click();
    form_.PressKey(' ');
    EXPECT_EQ(log_.events, (std::vector<std::string>{"Click 1", "Click 2", "Click 0", "Click 1", "Click 0"}));
}

TEST_F(ValueControlsTest, SpinButtonKeepsItsValueInRangeAndReportsRealChanges) {
    auto& spin = form_.Add<SpinButton>("spnOffset");
    spin.OnChange = [&] { log_.Add("Change " + std::to_string(spin.Value())); };
    spin.OnSpinUp = log_.Recorder("SpinUp");
    spin.OnSpinDown = log_.Recorder("SpinDown");
    spin.SetMin(-100);
    spin.SetMax(100);
    spin.SetValue(99);
    spin.SetValue(250);
    spin.SetValue(100);
    form_.Show();
    spin.SpinUp();  // at the top already: the event, no change
    spin.SpinDown();
    spin.SetMax(50);  // the range shrinks under the value
    form_.PressKey(platform::vk::Down);
    spin.SetValue(-1000);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"Change 99", "Change 100", "SpinUp", "SpinDown", "Change 99",
                                                     "Change 50", "SpinDown", "Change 49", "Change -100"}));
    EXPECT_TRUE(spin.HasFocus());
}

TEST_F(ValueControlsTest, SpinButtonWithMinAboveMaxStepsTowardsMax) {
    auto& spin = form_.Add<SpinButton>("spnReverse");
    spin.SetMin(10);
    spin.SetMax(0);
    spin.SetValue(5);
    spin.SetSmallChange(2);
    form_.Show();
    spin.SpinUp();
    EXPECT_EQ(spin.Value(), 3);
    spin.SetValue(20);
    EXPECT_EQ(spin.Value(), 10);
    EXPECT_EQ(ErrorNumberOf([&] { spin.SetSmallChange(-1); }), 380);
}

TEST_F(ValueControlsTest, UserInputToDisabledControlsDoesNothing) {
    auto& toggle = form_.Add<ToggleButton>("butToggle");
    auto& check = form_.Add<CheckBox>("chkSub");
    auto& spin = form_.Add<SpinButton>("spnOffset");
    form_.Show();
    for (Control* control : form_.Controls()) control->SetEnabled(false);
    toggle.Click();
    check.Click();
    spin.SpinUp();
    EXPECT_FALSE(toggle.Value());
    EXPECT_EQ(check.Value(), CheckValue::Unchecked);
    EXPECT_EQ(spin.Value(), 0);
}

}  // namespace
}  // namespace forms
