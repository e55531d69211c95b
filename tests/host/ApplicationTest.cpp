// The automation entry object through CreateObject("PelorinP.Application"): start-up with the
// add-in and the command bars, the language switch, the add-in's commands, the translation
// sequence and Quit, and the helper class OtherUtils.
#include <gtest/gtest.h>

#include <filesystem>

#include "HostFixture.h"
#include "automation/Activation.h"
#include "component/modMessages.h"
#include "component/modSettings.h"
#include "forms/Desktop.h"
#include "host/frmTranslationSequence.h"
#include "powerpoint/AddIns.h"
#include "powerpoint/CommandBarsTypeLib.h"

namespace {

using automation::Variant;
using hosttest::HostTest;

// Runs the automation object as a client would, by creating it and calling its members by name,
// and then inspects the presentation program, its command bars, the stored settings and the
// message boxes. Creation does most of the work: it starts or finds the program, loads the add-in
// and builds the menu and bars in the stored language. Settings, the message table and the
// add-in's script are shared state, so a test must store a language or script a failure before the
// call that reads it. Small helpers flatten the menu into caption lists, so that one comparison
// covers the whole state.
class ApplicationTest : public HostTest {
protected:
    // The "?" default tells a value that was never stored from one that was.
    static std::string StoredLanguage() { return component::ReadSetting("VADirazo", "Options", "Lang", "?"); }
    static void StoreLanguage(const char* code) { component::WriteSetting("VADirazo", "Options", "Lang", code); }
    // The captions of the system's menu, in order; the language submenu's items after "|".
    std::vector<std::string> MenuCaptions() {
        std::vector<std::string> captions;
        // The list is flat, so a submenu's items shift the positions of whatever follows it; tests
        // that use a fixed position depend on this.
        for (const auto& item : Menu()->Controls().All()) {
            captions.push_back(item->Caption());
            if (item->IsPopup()) {
                for (const auto& language : item->Controls().All()) captions.push_back("|" + language->Caption());
            }
        }
        return captions;
    }
    // The captions of the language entries shown pressed.
    std::vector<std::string> PressedLanguages() {
        // Every pressed entry is collected, so a comparison with a one-element list also fails
        // when an old language is still marked.
        std::vector<std::string> pressed;
        for (const auto& item : Menu()->Controls().All()) {
            if (!item->IsPopup()) continue;
            for (const auto& language : item->Controls().All()) {
                if (language->State() == powerpoint::typelib::office::msoButtonDown) pressed.push_back(language->Caption());
            }
        }
        return pressed;
    }
    bool AddInLoaded() {
        powerpoint::AddIns& list = PowerPoint().GetAddIns();
        // The count is checked first, so a second entry or an empty list gives false before the
        // lookup by name is tried.
        return list.Count() == 1 && list.Item(Variant("Pelorin")).Loaded();
    }
};

TEST_F(ApplicationTest, StartUpStartsThePresentationProgramWithTheAddInAndTheBarsInTheStoredLanguage) {
    // The language must be stored before creation, since the bars are built during it; "2" gives
    // the German captions expected below.
    StoreLanguage("2");
    ASSERT_FALSE(PowerPointRunning());
    auto application = CreateApplication();
    ASSERT_TRUE(PowerPointRunning());
    EXPECT_TRUE(PowerPoint().Visible());
    EXPECT_TRUE(AddInLoaded());
    EXPECT_EQ(PowerPoint().GetAddIns().Item(Variant("Pelorin")).FullName(), dir().File("Templates/Pelorin.ppa"));
    EXPECT_EQ(script().windowStateAtLoad, 3);  // maximized while the add-in loads
    EXPECT_EQ(PowerPoint().WindowState(), 1);  // and back to the state after the start
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->Caption(), "Veska&r");
    EXPECT_TRUE(Menu()->Visible());
    EXPECT_EQ(MenuCaptions().at(0), "Ö&ffnen");
    EXPECT_EQ(PressedLanguages(), std::vector<std::string>{"&Deutsch"});
    ASSERT_NE(OpenGetButton(), nullptr);
    ASSERT_NE(DntToolbar(), nullptr);
    EXPECT_FALSE(DntToolbar()->Visible());
    EXPECT_TRUE(headless().MessageBoxLog().empty());

    // Quit undoes what start-up added, namely the menu, the button and the add-in entry, but
    // leaves the presentation program running.
    Call(*application, "Quit");
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(OpenGetButton(), nullptr);
    EXPECT_NE(DntToolbar(), nullptr);  // temporary: it goes when the program ends
    EXPECT_EQ(PowerPoint().GetAddIns().Count(), 0);
    EXPECT_TRUE(PowerPointRunning());
    // The add-in's macros are gone with it; a second Quit finds no add-in entry.
    EXPECT_TRUE(ErrorOf([&] { Call(*application, "OpenPresentation"); }).has_value());
    EXPECT_TRUE(ErrorOf([&] { Call(*application, "Quit"); }).has_value());
}

TEST_F(ApplicationTest, AMinimizedProgramIsMaximizedForTheStartUpAndMinimizedAgain) {
    // State 2 is set before creation so that the test can tell restoring the earlier state from
    // setting a fixed one: the add-in sees 3 while it loads, and 2 comes back afterwards.
    StartPowerPoint().SetWindowState(2);
    auto application = CreateApplication();
    EXPECT_EQ(script().windowStateAtLoad, 3);
    EXPECT_EQ(PowerPoint().WindowState(), 2);
    EXPECT_TRUE(PowerPoint().Visible());
}

// A second object finds the add-in loaded: it only makes the program visible and shares the
// bars the first one built.
TEST_F(ApplicationTest, WithTheAddInLoadedCreationOnlyMakesTheProgramVisible) {
    auto first = CreateApplication();
    // These changes act as markers. A second start-up that rebuilt the bars would bring back the
    // toolbar, overwrite the caption and pick up language 1.
    DntToolbar()->Delete();
    Menu()->SetCaption("changed");
    PowerPoint().SetVisible(false);
    StoreLanguage("1");
    auto second = CreateApplication();
    EXPECT_TRUE(PowerPoint().Visible());
    EXPECT_EQ(DntToolbar(), nullptr);
    EXPECT_EQ(Menu()->Caption(), "changed");
    EXPECT_EQ(script().loads, 1);
    EXPECT_EQ(component::Message(36), "&Open");  // the message table was not reloaded
    // The second object is still fully usable: its command reaches the macro of the add-in that
    // the first one loaded.
    Call(*second, "OpenPresentation");
    EXPECT_EQ(script().CallNames(), std::vector<std::string>{"modMain.PPWinOpen"});
}

TEST_F(ApplicationTest, AProgramThatCannotStartIsReportedTwiceAndLeavesAnObjectWithoutIt) {
    RefuseToStartPowerPoint();
    // Two answers are queued because two boxes appear in turn, one from the search for the program
    // and one from the start-up that gives up.
    headless().QueueAnswer(platform::MsgBoxResult::OK);
    headless().QueueAnswer(platform::MsgBoxResult::OK);
    auto application = CreateApplication();
    ASSERT_EQ(headless().MessageBoxLog().size(), 2u);
    const auto& finding = headless().MessageBoxLog()[0].request;
    EXPECT_EQ(finding.text, "VESKAR Pelorin encountered an error finding PowerPoint!\rUnable to Continue");
    EXPECT_EQ(finding.title, "Error");
    EXPECT_EQ(finding.icon, platform::MsgBoxIcon::Critical);
    EXPECT_TRUE(finding.foreground);
    const auto& fatal = headless().MessageBoxLog()[1].request;
    EXPECT_EQ(fatal.text, "Unable to Continue");
    EXPECT_EQ(fatal.title, "Fatal Error");
    EXPECT_TRUE(fatal.foreground);

    // Creation itself did not fail, so the client holds an object whose commands raise error 91
    // when they need the program.
    auto error = ErrorOf([&] { Call(*application, "OpenPresentation"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 91);
    error = ErrorOf([&] { Call(*application, "ExtractText", {Variant(Deck("a.deck", {"A"}))}); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), 91);
    EXPECT_EQ(error->source(), "Pelorin");
    // These two need no program.
    Call(*application, "TranslationSequence",
         {Variant(int16_t{1}), Variant(int16_t{0}), Variant(int16_t{0}), Variant(int16_t{0}), Variant(int16_t{0}),
          Variant(int16_t{0}), Variant(int16_t{0})});
    // One item is stored as "0" because TS ItemCount holds the highest item index, not the number
    // of items.
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS ItemCount", "?"), "0");
}

TEST_F(ApplicationTest, AMissingAddInFileFailsTheStartUpWithOneMessage) {
    // The file goes before creation, so the program starts but the add-in cannot load; a single
    // box reports it, where a missing program gives two.
    std::filesystem::remove(dir().File("Templates/Pelorin.ppa"));
    headless().QueueAnswer(platform::MsgBoxResult::OK);
    auto application = CreateApplication();
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.title, "Fatal Error");
    EXPECT_EQ(PowerPoint().WindowState(), 3);  // not restored on this path
    EXPECT_EQ(ErrorOf([&] { Call(*application, "OpenGetPresentation"); })->number(), 91);
}

TEST_F(ApplicationTest, TheAddInCommandsRunTheirMacros) {
    auto application = CreateApplication();
    // The log is compared as a whole, so each command must run exactly one macro, in the order of
    // the calls.
    for (const char* member : {"OpenPresentation", "OpenGetPresentation", "ApplyDntSelection", "RemoveDntSelection"}) {
        Call(*application, member);
    }
    EXPECT_EQ(script().CallNames(), (std::vector<std::string>{"modMain.PPWinOpen", "modMain.PPWinOpenGet",
                                                              "modMain.ApplyDntSelection", "modMain.RemoveDntSelection"}));
    // The macro's own error reaches the client as it is.
    script().macros["modMain.PPWinOpen"] = [](std::vector<Variant>&) -> Variant {
        throw automation::Error(5, "Pelorin", "no presentation");
    };
    auto error = ErrorOf([&] { Call(*application, "OpenPresentation"); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description(), "no presentation");
}

TEST_F(ApplicationTest, UILanguageStoresTheCodeAndRebuildsTheBarsInIt) {
    auto application = CreateApplication();
    // The return value tells the client whether the code was accepted; upper and lower case are
    // equal, as "Fr" and "en" show further down.
    EXPECT_EQ(Call(*application, "UILanguage", {Variant("de")}).ToBool(), true);
    EXPECT_EQ(StoredLanguage(), "2");
    EXPECT_EQ(PressedLanguages(), std::vector<std::string>{"&Deutsch"});
    EXPECT_EQ(OpenGetButton()->Caption(), component::Message(35));
    EXPECT_EQ(MenuCaptions().at(3), "Übersetzungs&reihenfolge...");

    // A code must match in full: a trailing space is not trimmed, and a longer name is refused.
    // The checks in the loop show that a refusal leaves the stored code, the pressed entry and the
    // captions alone.
    for (const char* refused : {"EN ", "JA", "", "english"}) {
        SCOPED_TRACE(refused);
        EXPECT_EQ(Call(*application, "UILanguage", {Variant(refused)}).ToBool(), false);
        EXPECT_EQ(StoredLanguage(), "2");
        ASSERT_NE(Menu(), nullptr);
        EXPECT_EQ(PressedLanguages(), std::vector<std::string>{"&Deutsch"});
        EXPECT_EQ(MenuCaptions().at(3), "Übersetzungs&reihenfolge...");
    }
    // English comes last on purpose for the check after the loop, which expects its code "0" in
    // the settings.
    const std::pair<const char*, const char*> codes[] = {{"Fr", "&Français"}, {"ES", "E&spañol"}, {"en", "&English"}};
    for (auto [code, entry] : codes) {
        SCOPED_TRACE(code);
        EXPECT_EQ(Call(*application, "UILanguage", {Variant(code)}).ToBool(), true);
        EXPECT_EQ(PressedLanguages(), std::vector<std::string>{entry});
    }
    EXPECT_EQ(StoredLanguage(), "0");
    // One menu and one button, however often they were rebuilt.
    int menus = 0;
    // Each match adds 1, so a rebuild that failed to remove the old menu first would give more
    // than one.
    for (const auto& control : PowerPoint().GetCommandBars().Item(Variant(1)).Controls().All()) menus += control->Tag() == "VESKAR";
    EXPECT_EQ(menus, 1);
}

TEST_F(ApplicationTest, TranslationSequenceStoresWhatTheDialogThenShows) {
    auto application = CreateApplication();
    // Arguments count from 1 and zeros fill the unused places, while stored items count from 0.
    // Thus 2, 1, 3 becomes items 1, 0, 2, and three items are stored as a TS ItemCount of "2".
    Call(*application, "TranslationSequence",
         {Variant(int16_t{2}), Variant(int16_t{1}), Variant(int16_t{3}), Variant(int16_t{0}), Variant(int16_t{0}),
          Variant(int16_t{0}), Variant(int16_t{0})});
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS ItemCount", "?"), "2");
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS Item 0", "?"), "1");
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS Item 1", "?"), "0");
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS Item 2", "?"), "2");

    // The dialog through OtherUtils: it shows that order; moving Slide Master to the top and
    // pressing OK stores the new order.
    auto utilities = automation::CreateObject("PelorinP.OtherUtils");
    std::vector<std::string> shown;
    // The step has to be queued before ShowTSForm, because that call does not return until the
    // dialog closes. The cast to a reference throws if some other form is active.
    headless().QueueModalStep([&] {
        auto& dialog = dynamic_cast<host::frmTranslationSequence&>(*forms::Desktop::Instance().ActiveForm());
        for (int i = 0; i < 3; ++i) shown.push_back(dialog.lstSorter().List(i));
        // Slide Master is third, so two moves up bring it to the top and give Slide Master, Notes,
        // Slides, stored as 2, 1, 0.
        dialog.lstSorter().ClickItem(2);
        dialog.butMove(0).Click();
        dialog.butMove(0).Click();
        dialog.butOK().Click();
    });
    Call(*utilities, "ShowTSForm");
    EXPECT_EQ(shown, (std::vector<std::string>{"Notes", "Slides", "Slide Master"}));
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS Item 0", "?"), "2");
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS Item 1", "?"), "1");
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS Item 2", "?"), "0");
    EXPECT_EQ(component::ReadSetting("VADirazo", "Options", "TS ItemCount", "?"), "2");
}

TEST_F(ApplicationTest, UpdateToolbarRebuildsTheBarsInTheStoredLanguage) {
    auto application = CreateApplication();
    // Storing the code after creation leaves the bars in the old language until UpdateToolbar
    // reads the setting again.
    StoreLanguage("1");
    auto utilities = automation::CreateObject("PelorinP.OtherUtils");
    Call(*utilities, "UpdateToolbar");
    EXPECT_EQ(PressedLanguages(), std::vector<std::string>{"&Français"});
    EXPECT_EQ(component::Message(36), MenuCaptions().at(0));
    // Without this line the comparison before it would also pass if both the table and the menu
    // had stayed English.
    EXPECT_NE(component::Message(36), "&Open");
}

}  // namespace
