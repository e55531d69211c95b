// Building a form: controls by name and array index, the errors for wrong names, containers,
// z-order, colours and the observer that views rely on.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "forms/Forms.h"

namespace forms {
namespace {

using testing::ErrorNumberOf;

// Builds small forms and checks how controls are registered, looked up, refused, stacked and
// observed, and how system colours are resolved. Add enters a control under its name and optional
// array index, in the form itself or in a given container, and Get, Find and Array read those
// entries back. Misuse surfaces as a numbered error, which the tests compare. Each test builds its
// own forms, so nothing carries over between them.
class FormBuildingTest : public testing::HeadlessTest {};

TEST_F(FormBuildingTest, FindsControlsByNameAndArrayIndex) {
    Form form("frmTest");
    auto& holder = form.Add<PictureBox>("BottomHolder");
    // Element 1 is added before element 0 so that the two orders differ: Array() sorts by index,
    // Controls() does not.
    auto& next = form.Add<CommandButton>(holder, "Navigate", 1);
    auto& previous = form.Add<CommandButton>(holder, "Navigate", 0);
    auto& label = form.Add<Label>(holder, "lblDisplayText");

    EXPECT_EQ(&form.Get<CommandButton>("Navigate", 0), &previous);
    EXPECT_EQ(&form.Get<CommandButton>("navigate", 1), &next);  // names ignore case
    EXPECT_EQ(&form.Get<Label>("lblDisplayText"), &label);
    EXPECT_EQ(&previous.Parent(), &holder);
    EXPECT_EQ(holder.AsControl(), &holder);
    // Find answers a missing element with null, where Get raises an error.
    EXPECT_EQ(form.Find("Navigate", 2), nullptr);

    const auto array = form.Array("Navigate");
    ASSERT_EQ(array.size(), 2u);
    EXPECT_EQ(array[0], &previous);
    EXPECT_EQ(array[1], &next);
    // Controls() keeps the order of adding, which load-time loops over all controls use.
    EXPECT_EQ(form.Controls(), (std::vector<Control*>{&holder, &next, &previous, &label}));
}

TEST_F(FormBuildingTest, WrongNamesIndexesAndKindsAreErrors) {
    Form form("frmTest");
    form.Add<CommandButton>("Navigate", 0);
    form.Add<Label>("lblInfo");
    Form other("frmOther");
    auto& foreignBox = other.Add<PictureBox>("picForeign");

    struct Case {
        const char* what;
        std::function<void()> call;
        int32_t number;
    };
    // Lookup separates its failures: 730 for a name the form does not have, 340 for a known array
    // without that element, 13 for a control of another kind. 360 means that the name is taken,
    // which includes a plain control and an array sharing one name.
    const Case cases[] = {
        {"unknown name", [&] { form.Get("cmboFont"); }, 730},
        {"missing array element", [&] { form.Get("Navigate", 3); }, 340},
        {"another kind", [&] { form.Get<ComboBox>("lblInfo"); }, 13},
        {"element twice", [&] { form.Add<CommandButton>("Navigate", 0); }, 360},
        {"plain name reused as array", [&] { form.Add<CommandButton>("lblInfo", 0); }, 360},
        {"array name reused plain", [&] { form.Add<CommandButton>("Navigate"); }, 360},
        {"container of another form", [&] { form.Add<Label>(foreignBox, "lblLost"); }, 5},
        {"empty name", [&] { form.Add<Label>(""); }, 380},
        {"negative size", [&] { form.Get("lblInfo").SetWidth(-1); }, 380},
        {"bad colour", [&] { form.Get("lblInfo").SetBackColor(0x01000000u); }, 380},
        {"unknown system colour", [&] { form.Get("lblInfo").SetBackColor(system_colour::Base + 99); }, 380},
    };
    // All cases run against the same form, so a failing call that changed something could disturb
    // the cases after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ErrorNumberOf(c.call), c.number);
    }
    EXPECT_EQ(form.Controls().size(), 2u);  // failed adds leave nothing behind
}

TEST_F(FormBuildingTest, ZOrderBringsToFrontAndSendsBack) {
    Form form("frmTest");
    auto& palette = form.Add<PictureBox>("PicColours");
    auto& source = form.Add<HostedControl>("SourceText");
    auto& target = form.Add<HostedControl>("TargetText");
    // Children() runs from back to front: ZOrder() without an argument moves the control to the
    // end of the list, SendToBack to its start, and the others keep their relative order.
    palette.ZOrder();
    EXPECT_EQ(form.Children(), (std::vector<Control*>{&source, &target, &palette}));
    target.ZOrder(ZOrderPosition::SendToBack);
    EXPECT_EQ(form.Children(), (std::vector<Control*>{&target, &source, &palette}));
}

TEST_F(FormBuildingTest, ContainersPassOnVisibilityAndEnabledState) {
    Form form("frmTest");
    auto& toolbar = form.Add<Toolbar>("ToolsPP");
    auto& combo = form.Add<ComboBox>(toolbar, "cmboFont");
    toolbar.SetEnabled(false);
    // The control's own flag is untouched; only the effective state takes the container into
    // account. Enabling the toolbar again therefore needs no repair of its children.
    EXPECT_TRUE(combo.Enabled());
    EXPECT_FALSE(combo.EffectivelyEnabled());
    toolbar.SetEnabled(true);
    toolbar.SetVisible(false);
    EXPECT_FALSE(combo.EffectivelyVisible());
}

TEST_F(FormBuildingTest, ResolvesSystemColoursWithTheClassicScheme) {
    struct Case {
        Colour colour;
        Colour rgb;
    };
    const Case cases[] = {
        {system_colour::ButtonFace, Rgb(212, 208, 200)},  {system_colour::ButtonShadow, Rgb(128, 128, 128)},
        {system_colour::Window, Rgb(255, 255, 255)},       {system_colour::ThreeDLight, Rgb(212, 208, 200)},
        {system_colour::ThreeDDarkShadow, Rgb(64, 64, 64)}, {system_colour::ThreeDHighlight, Rgb(255, 255, 255)},
        {Rgb(0x90, 0x90, 0x90), 0x00909090u},              {0x00FFFFFFu, 0x00FFFFFFu},
    };
    // Plain RGB values, as in the last two rows, come back unchanged; only system colours are
    // looked up.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour);
        EXPECT_EQ(ResolveColour(c.colour), c.rgb);
    }
    // Red sits in the lowest byte and blue in the highest of the three, so 1, 2, 3 gives 0x030201.
    EXPECT_EQ(Rgb(1, 2, 3), 0x030201u);
    EXPECT_EQ(ErrorNumberOf([] { ResolveColour(system_colour::Last + 1); }), 380);
}

// Keeps one entry per notification, so a control that changes twice is listed twice and the size
// counts changes, not controls.
struct RecordingObserver : FormObserver {
    std::vector<const Control*> controls;
    int formChanges = 0;
    void ControlChanged(Control& control) override { controls.push_back(&control); }
    void FormChanged(Form&) override { ++formChanges; }
};

TEST_F(FormBuildingTest, ObserverHearsOfRealChangesOnly) {
    Form form("frmTest");
    auto& label = form.Add<Label>("lblSlideInfo");
    RecordingObserver observer;
    // Set after the label was added, so that building the form is not counted.
    form.SetObserver(&observer);

    label.SetCaption("Slide : 3");
    label.SetCaption("Slide : 3");
    label.Move(0, 0, 100, 100);
    form.SetCaption("Pelorin");
    // One report for the first caption and one for the whole Move, although it sets four values;
    // the repeated caption adds none. The form's own caption goes to the separate counter.
    EXPECT_EQ(observer.controls.size(), 2u);
    EXPECT_EQ(observer.formChanges, 1);
}

}  // namespace
}  // namespace forms
