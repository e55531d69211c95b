// The system's command bars in the presentation program: the menu tree with its texts, actions
// and icons, the Open/Get button, the do-not-translate toolbar, building twice, removing, and
// the icons put on the clipboard.
#include <gtest/gtest.h>

#include "HostFixture.h"
#include "component/modMessages.h"
#include "component/modSettings.h"
#include "host/IconBitmaps.h"
#include "host/modUtils.h"
#include "powerpoint/CommandBarsTypeLib.h"

namespace {

using automation::Variant;
namespace office = powerpoint::typelib::office;

class CommandBarsTest : public hosttest::HostTest {
protected:
    CommandBarsTest() {
        StartPowerPoint();
        component::LoadLanguage(0);
    }
    std::string Clipboard(platform::ClipboardFormat format) {
        return headless().clipboard().GetData(format).value_or("<none>");
    }
};

// One expected control. The style is not compared for a popup, and for the language entries only
// caption and action are, so the zeros there are fillers. A face of nullopt stands for a control
// without an icon, whose Face() is an empty string.
struct Expected {
    const char* caption;
    const char* action;
    int32_t style;
    bool beginGroup;
    std::optional<host::MenuIcon> face;
};

TEST_F(CommandBarsTest, TheMenuHoldsItsItemsInOrder) {
    host::BuildCommandBars();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_TRUE(Menu()->Temporary());
    EXPECT_EQ(Menu()->Index(), PowerPoint().GetCommandBars().Item(Variant(1)).Controls().Count());  // at the end
    const Expected items[] = {
        {"&Open", "Pelorin!modMain.PPWinOpen", office::msoButtonIconAndCaption, false, host::MenuIcon::Open},
        {"Op&en/Get", "Pelorin!modMain.PPWinOpenGet", office::msoButtonIconAndCaption, false, host::MenuIcon::OpenGet},
        {"Open at &Last Edited", "Pelorin!modMain.PPWinOpenLastEdit", office::msoButtonCaption, false, std::nullopt},
        {"&Translation Sequence...", "Pelorin!modMain.PPWinShowTSBox", office::msoButtonCaption, true, std::nullopt},
        {"Presentation &Statistics", "Pelorin!modMain.PPWinAnalyse", office::msoButtonCaption, false, std::nullopt},
        {"E&xtract Text", "Pelorin!modMain.PPWinExtractText", office::msoButtonCaption, false, std::nullopt},
        {"&Remove Source Segments", "Pelorin!modMain.PPWinCleanUp", office::msoButtonCaption, false, std::nullopt},
        {"Lan&guage", "", 0, true, std::nullopt},
        {"VESKAR Pelorin &Help", "Pelorin!modMain.PPWinShowHelp", office::msoButtonIconAndCaption, true, host::MenuIcon::Help},
        {"&About VESKAR Pelorin", "Pelorin!modMain.PPWinShowAboutBox", office::msoButtonCaption, false, std::nullopt},
    };
    // All() counts from 0 while Item() counts from 1: the language popup is controls[7] here and
    // Item(8) in the test of the stored language.
    const auto& controls = Menu()->Controls().All();
    // An assertion rather than an expectation, since the loop indexes both lists with the same i
    // and must not run past the shorter one.
    ASSERT_EQ(controls.size(), std::size(items));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        SCOPED_TRACE(items[i].caption);
        const powerpoint::CommandBarControl& item = *controls[i];
        EXPECT_EQ(item.Caption(), items[i].caption);
        EXPECT_EQ(item.OnAction(), items[i].action);
        EXPECT_EQ(item.BeginGroup(), items[i].beginGroup);
        EXPECT_TRUE(item.Temporary());
        // A popup has neither style nor icon to compare; its entries are checked after the loop.
        if (item.IsPopup()) continue;
        EXPECT_EQ(item.Style(), items[i].style);
        EXPECT_EQ(item.Face(), items[i].face ? host::IconBitmap(*items[i].face) : std::string());
    }
    const auto& languages = controls[7]->Controls().All();
    const Expected languageItems[] = {{"&English", "Pelorin!modMain.PPWinSetLanguageEnglish", 0, false, std::nullopt},
                                      {"E&spañol", "Pelorin!modMain.PPWinSetLanguageSpanish", 0, false, std::nullopt},
                                      {"&Français", "Pelorin!modMain.PPWinSetLanguageFrench", 0, false, std::nullopt},
                                      {"&Deutsch", "Pelorin!modMain.PPWinSetLanguageGerman", 0, false, std::nullopt}};
    ASSERT_EQ(languages.size(), std::size(languageItems));
    for (std::size_t i = 0; i < languages.size(); ++i) {
        EXPECT_EQ(languages[i]->Caption(), languageItems[i].caption);
        EXPECT_EQ(languages[i]->OnAction(), languageItems[i].action);
        // Nothing was stored by this test, so language 0 applies and the first entry, English, is
        // the pressed one.
        EXPECT_EQ(languages[i]->State(), i == 0 ? office::msoButtonDown : office::msoButtonUp);  // stored language 0
    }
}

TEST_F(CommandBarsTest, TheButtonAndTheToolbar) {
    host::BuildCommandBars();
    powerpoint::CommandBarControl* button = OpenGetButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->Style(), office::msoButtonIcon);
    EXPECT_TRUE(button->BeginGroup());
    EXPECT_EQ(button->Caption(), "Pelorin Open/Get");
    EXPECT_EQ(button->OnAction(), "Pelorin!modMain.PPWinOpenGet");
    EXPECT_EQ(button->Face(), host::IconBitmap(host::MenuIcon::FlagMan));
    EXPECT_TRUE(button->Temporary());

    // The toolbar is built hidden and floating, so its buttons are checked through the object
    // model without it ever being shown.
    powerpoint::CommandBar* toolbar = DntToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_EQ(toolbar->Position(), office::msoBarFloating);
    EXPECT_TRUE(toolbar->Temporary());
    EXPECT_FALSE(toolbar->Visible());
    const auto& buttons = toolbar->Controls().All();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0]->Caption(), "Apply DNT");
    EXPECT_EQ(buttons[0]->TooltipText(), "Applies the Do Not Translte property to selected shapes");
    EXPECT_EQ(buttons[0]->OnAction(), "Pelorin!modMain.ApplyDntSelection");
    EXPECT_EQ(buttons[1]->Caption(), "Remove DNT");
    EXPECT_EQ(buttons[1]->TooltipText(), "Removes the Do Not Translte property from selected shapes");
    EXPECT_EQ(buttons[1]->OnAction(), "Pelorin!modMain.RemoveDntSelection");
    EXPECT_EQ(buttons[1]->Style(), office::msoButtonCaption);
}

// Leaves traces on the first build and looks for them after the second. The counts show that no
// control or bar was doubled, and the caption "kept" that the old menu was reused rather than made
// anew. Visibility is the exception: the menu is shown again and the toolbar hidden again,
// whatever was set in between.
TEST_F(CommandBarsTest, BuildingAgainAddsNothingAndHidesTheToolbarAgain) {
    host::BuildCommandBars();
    const int menuBarControls = PowerPoint().GetCommandBars().Item(Variant(1)).Controls().Count();
    const int standardControls = PowerPoint().GetCommandBars().Find("Standard")->Controls().Count();
    const int bars = PowerPoint().GetCommandBars().Count();
    Menu()->SetVisible(false);
    Menu()->Controls().Item(1).SetCaption("kept");
    DntToolbar()->SetVisible(true);
    host::BuildCommandBars();
    EXPECT_EQ(PowerPoint().GetCommandBars().Item(Variant(1)).Controls().Count(), menuBarControls);
    EXPECT_EQ(PowerPoint().GetCommandBars().Find("Standard")->Controls().Count(), standardControls);
    EXPECT_EQ(PowerPoint().GetCommandBars().Count(), bars);
    EXPECT_TRUE(Menu()->Visible());
    EXPECT_EQ(Menu()->Controls().Item(1).Caption(), "kept");
    EXPECT_FALSE(DntToolbar()->Visible());
}

TEST_F(CommandBarsTest, AfterABuildTheClipboardHoldsAnEmptyText) {
    // Rich text is planted first so that its absence afterwards shows the clipboard was emptied as
    // a whole, not merely given another format.
    headless().clipboard().SetData(platform::ClipboardFormat::RichText, "{\\rtf1 kept?}");
    host::BuildCommandBars();
    EXPECT_EQ(Clipboard(platform::ClipboardFormat::Text), "");
    EXPECT_EQ(Clipboard(platform::ClipboardFormat::RichText), "<none>");
    EXPECT_EQ(Clipboard(platform::ClipboardFormat::Picture), "<none>");
    host::BuildCommandBars();  // also when nothing had to be made
    EXPECT_EQ(Clipboard(platform::ClipboardFormat::Text), "");
}

TEST_F(CommandBarsTest, TheStoredLanguagePressesItsEntryOnly) {
    // The stored number is not the position in the menu: 2 presses Deutsch, the fourth entry, and
    // 4 presses Español, the second. The numbers 3 and 9 press nothing, not even English.
    const std::pair<const char*, const char*> cases[] = {{"2", "&Deutsch"}, {"4", "E&spañol"}, {"3", ""}, {"9", ""}};
    for (auto [stored, pressed] : cases) {
        SCOPED_TRACE(stored);
        component::WriteSetting("VADirazo", "Options", "Lang", stored);
        // A build reuses an existing menu with its items, so the old one is removed to have the
        // entries made from the setting just written. On the first round there is nothing to
        // remove.
        host::RemoveCommandBars();
        host::BuildCommandBars();
        std::string down;
        for (const auto& item : Menu()->Controls().Item(8).Controls().All()) {
            // Captions are joined, so a second pressed entry would spoil the comparison as well as
            // a wrong one.
            if (item->State() == office::msoButtonDown) down += item->Caption();
        }
        EXPECT_EQ(down, pressed);
    }
}

TEST_F(CommandBarsTest, WithoutAStandardBarAToolsBarAtTheTopTakesTheButtonAndStays) {
    component::LoadLanguage(1);
    // Must come before the build, which puts the button on the Standard bar whenever that exists.
    PowerPoint().GetCommandBars().Remove(*PowerPoint().GetCommandBars().Find("Standard"));
    host::BuildCommandBars();
    // The bar is named with message 34 of the loaded language, so this lookup holds only while
    // language 1 is loaded.
    powerpoint::CommandBar* tools = PowerPoint().GetCommandBars().Find(component::Message(34));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->Position(), office::msoBarTop);
    EXPECT_TRUE(tools->Temporary());
    ASSERT_EQ(tools->Controls().Count(), 1);
    EXPECT_EQ(tools->Controls().Item(1).Tag(), "PELORIN_FLAGMAN");
    host::RemoveCommandBars();
    EXPECT_EQ(Menu(), nullptr);
    ASSERT_NE(PowerPoint().GetCommandBars().Find(component::Message(34)), nullptr);
    // The button stays because it sits on the replacement bar. OpenGetButton() would return
    // nullptr here, as it searches the Standard bar alone.
    EXPECT_EQ(tools->Controls().Count(), 1);

    // Building again (in another language, too) reuses that bar and its button and makes the menu.
    const int bars = PowerPoint().GetCommandBars().Count();
    // The button still on the bar keeps the build from making a second bar or button under
    // language 2.
    component::LoadLanguage(2);
    host::BuildCommandBars();
    EXPECT_EQ(PowerPoint().GetCommandBars().Count(), bars);
    EXPECT_EQ(tools->Controls().Count(), 1);
    ASSERT_NE(Menu(), nullptr);
    // With the button gone, only the bar's name is left to recognise it by; therefore language 1,
    // in which it was named, is loaded again before the build.
    tools->Controls().Item(1).Delete();
    component::LoadLanguage(1);
    host::BuildCommandBars();  // found by its name: the button goes back on it
    EXPECT_EQ(PowerPoint().GetCommandBars().Count(), bars);
    EXPECT_EQ(tools->Controls().Count(), 1);
}

TEST_F(CommandBarsTest, RemovingTakesTheButtonAndTheMenuOnly) {
    host::RemoveCommandBars();  // nothing there yet: nothing happens
    host::BuildCommandBars();
    host::RemoveCommandBars();
    EXPECT_EQ(Menu(), nullptr);
    EXPECT_EQ(OpenGetButton(), nullptr);
    // The toolbar survives the removal, unlike the menu and the button.
    EXPECT_NE(DntToolbar(), nullptr);
    // Being temporary, everything goes when the program ends.
    host::BuildCommandBars();
    PowerPoint().Quit();
    EXPECT_FALSE(PowerPointRunning());
    // The class factory is not refusing to start the program here, so the error shows that a build
    // attaches to a running instance and does not launch one.
    auto error = ErrorOf([] { host::BuildCommandBars(); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->number(), automation::error::CannotCreateObject);
}

TEST_F(CommandBarsTest, AMenuClickRunsTheAddInMacro) {
    // No build call follows: creating the object has already put up the bars that are clicked
    // below.
    auto application = CreateApplication();
    Menu()->Controls().Item(6).Execute();
    DntToolbar()->Controls().Item(1).Execute();
    OpenGetButton()->Execute();
    // The controls' actions start with "Pelorin!", but the script records the macro names without
    // that prefix.
    EXPECT_EQ(script().CallNames(), (std::vector<std::string>{"modMain.PPWinExtractText", "modMain.ApplyDntSelection",
                                                              "modMain.PPWinOpenGet"}));
}

TEST_F(CommandBarsTest, IconsGoToTheClipboardByNameInAnyCase) {
    // Case does not matter, and a name that matches no icon, the empty one included, falls back to
    // the help icon.
    const std::pair<const char*, host::MenuIcon> cases[] = {{"FlagMan", host::MenuIcon::FlagMan}, {"open", host::MenuIcon::Open},
                                                           {"OPENGET", host::MenuIcon::OpenGet}, {"help", host::MenuIcon::Help},
                                                           {"x", host::MenuIcon::Help},          {"", host::MenuIcon::Help}};
    for (auto [name, icon] : cases) {
        SCOPED_TRACE(name);
        // The planted text must vanish, which shows that the picture replaces the whole clipboard
        // content instead of joining it.
        headless().clipboard().SetData(platform::ClipboardFormat::Text, "before");
        host::CopyIconToClipboard(name);
        EXPECT_EQ(Clipboard(platform::ClipboardFormat::Picture), host::IconBitmap(icon));
        EXPECT_EQ(Clipboard(platform::ClipboardFormat::Text), "<none>");
    }
}

}  // namespace
