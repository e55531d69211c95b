// The command-bar model through the typed wrappers, as the component drives it.
#include <gtest/gtest.h>

#include "automation/Error.h"
#include "platform/Platform.h"
#include "powerpoint/Application.h"
#include "powerpoint/CommandBars.h"
#include "powerpoint/CommandBarsTypeLib.h"
#include "support/TestEnvironment.h"

using namespace powerpoint;
using namespace powerpoint::typelib::office;
using automation::Variant;
namespace typelib = powerpoint::typelib;

namespace {

// Drives the command bars through the typed wrappers and looks at the application's own model
// where a test needs to see behind them. Recorder acts as a loaded macro project that accepts any
// macro name and notes each run, which shows whether a control's action fired. The fixture starts
// the program, loads the recorder under the name that the actions use as their prefix, and quits
// the program at the end.
class Recorder : public MacroProject {
public:
    std::vector<std::string> runs;
    bool Has(const std::string&) const override { return true; }
    Variant Run(const std::string& name, std::vector<Variant>&) override {
        runs.push_back(name);
        return Variant();
    }
};

class Bars : public testsupport::HeadlessTest {
protected:
    // The application and the test share one recorder, so runs made by the program can be read
    // from the test.
    Bars() : app_(Application::Start()), recorder_(std::make_shared<Recorder>()) {
        app_->LoadMacroProject("Pelorin", recorder_);
    }
    ~Bars() override { app_->Quit(); }
    typelib::CommandBars Client() const { return typelib::CommandBars(typelib::Application(app_).CommandBars()); }
    // Returns 0 when nothing is thrown, so a call that wrongly succeeds fails the comparison with
    // an error number.
    int32_t ErrorOf(const std::function<void()>& call) {
        try {
            call();
        } catch (const automation::Error& e) {
            return e.number();
        }
        return 0;
    }
    automation::Ref<Application> app_;
    std::shared_ptr<Recorder> recorder_;
};

TEST_F(Bars, TheProgramStartsWithItsMenuBarFirstAndTheStandardToolbar) {
    auto bars = Client();
    EXPECT_EQ(bars.Item(Variant(int32_t{1})).Name(), "Menu Bar");
    EXPECT_EQ(bars.Item(Variant(int32_t{1})).Controls().Item(1).Type(), msoControlPopup);
    auto standard = bars.Item(Variant("standard"));
    EXPECT_EQ(standard.Name(), "Standard");
    EXPECT_TRUE(standard.BuiltIn());
    EXPECT_EQ(ErrorOf([&] { bars.Item(Variant("VESKAR")); }), 5);
    // A built-in bar cannot be deleted, and the refusal has the same number as an unknown bar
    // name.
    EXPECT_EQ(ErrorOf([&] { standard.Delete(); }), 5);
}

TEST_F(Bars, MenusOfPopupsAndButtonsKeepTheirPropertiesAndRunTheirActions) {
    auto menuBar = Client().Item(Variant(int32_t{1}));
    const int32_t before = menuBar.Controls().Count();
    // The fourth argument is the position to insert before, with 0 for the end, so this menu gets
    // index before + 1. The last one marks the control as temporary.
    auto menu = menuBar.Controls().Add(msoControlPopup, 1, {}, 0, true);
    menu.SetCaption("Veska&r");
    menu.SetTag("VESKAR");
    EXPECT_EQ(menuBar.Controls().Count(), before + 1);
    EXPECT_EQ(menu.Index(), before + 1);

    auto item = menu.Controls().Add(msoControlButton, 1, {}, 0, true);
    item.SetStyle(msoButtonCaption);
    item.SetBeginGroup(true);
    item.SetCaption("&Open");
    item.SetOnAction("Pelorin!modMain.PPWinOpen");
    item.SetTooltipText("Open");
    item.SetState(msoButtonDown);
    EXPECT_EQ(item.Style(), msoButtonCaption);
    EXPECT_TRUE(item.BeginGroup());
    EXPECT_EQ(item.State(), msoButtonDown);
    // A value outside the accepted set gives 5, as does the unknown control type below. 438
    // instead means that this kind of control lacks the member: a popup has no style and a button
    // no controls.
    EXPECT_EQ(ErrorOf([&] { item.SetState(3); }), 5);
    EXPECT_EQ(ErrorOf([&] { menu.Style(); }), 438);
    EXPECT_EQ(ErrorOf([&] { item.Controls(); }), 438);
    EXPECT_EQ(ErrorOf([&] { menu.Controls().Add(4); }), 5);

    item.Execute();
    // The part before the exclamation mark selects the macro project and is cut off, so the
    // recorder sees only module and procedure.
    EXPECT_EQ(recorder_->runs, std::vector<std::string>{"modMain.PPWinOpen"});

    // Found again by tag, as a later build does; inserted before the first control.
    auto first = menu.Controls().Add(msoControlButton, 1, {}, 1, true);
    first.SetTag("FIRST");
    EXPECT_EQ(menu.Controls().Item(1).Tag(), "FIRST");
    // Read from the model, not through a wrapper: what the client set is there, with the ampersand
    // kept in the caption.
    EXPECT_EQ(app_->GetCommandBars().Item(Variant(int32_t{1})).Controls().FindByTag("VESKAR")->Caption(), "Veska&r");

    menu.Delete();
    EXPECT_EQ(menuBar.Controls().Count(), before);
    // The test still holds a wrapper for the button, so using it must give an error rather than
    // old data.
    EXPECT_EQ(ErrorOf([&] { item.Caption(); }), error::ObjectDeleted);  // the submenu went with it
}

TEST_F(Bars, PasteFaceTakesThePictureOnTheClipboard) {
    auto button = Client().Item(Variant("Standard")).Controls().Add(msoControlButton);
    // There is no picture on the clipboard yet.
    EXPECT_EQ(ErrorOf([&] { button.PasteFace(); }), 5);
    platform::Current().clipboard().SetData(platform::ClipboardFormat::Picture, "BM-flagman");
    button.PasteFace();
    // The button was added without a position and so comes last; its face is the clipboard's bytes
    // unchanged.
    EXPECT_EQ(app_->GetCommandBars().Item(Variant("Standard")).Controls().All().back()->Face(), "BM-flagman");
}

TEST_F(Bars, NewBarsAreNamedOnceAndTemporaryOnesGoWhenTheProgramEnds) {
    auto bars = Client();
    const uint64_t revision = app_->GetCommandBars().Revision();
    auto veskar = bars.Add("VESKAR", msoBarFloating, false, true);
    EXPECT_FALSE(veskar.Visible());
    EXPECT_EQ(veskar.Position(), msoBarFloating);
    veskar.SetPosition(msoBarTop);
    EXPECT_EQ(veskar.Position(), msoBarTop);
    // The revision grows when bars change, so comparing it with an earlier value reveals a change.
    EXPECT_GT(app_->GetCommandBars().Revision(), revision);
    // Bar names are unique without regard to case, so this clashes with VESKAR.
    EXPECT_EQ(ErrorOf([&] { bars.Add("veskar"); }), 5);
    bars.Add("Kept");
    bars.Item(Variant("Standard")).Controls().Add(msoControlButton, 1, {}, 0, true).SetTag("PELORIN_FLAGMAN");
    // Counted with both VESKAR and Kept present; only the first was added as temporary, so the
    // count drops by one.
    const int32_t count = bars.Count();

    // Called directly instead of quitting, so that the bars can still be examined afterwards.
    app_->GetCommandBars().DiscardTemporary();
    EXPECT_EQ(bars.Count(), count - 1);
    EXPECT_EQ(ErrorOf([&] { bars.Item(Variant("VESKAR")); }), 5);
    // The built-in bar stays, but the temporary button on it is gone, so the search by tag returns
    // null.
    EXPECT_EQ(app_->GetCommandBars().Item(Variant("Standard")).Controls().FindByTag("PELORIN_FLAGMAN"), nullptr);
    EXPECT_EQ(bars.Item(Variant("Kept")).Name(), "Kept");
}

}  // namespace
