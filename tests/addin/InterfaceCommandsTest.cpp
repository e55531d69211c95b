// The add-in's commands that reach the editing component (interface language, sequence dialog,
// help, about) and the do-not-translate marks on the selection.
#include <gtest/gtest.h>

#include "addin/DoNotTranslate.h"
#include "addin/InterfaceCommands.h"
#include "automation/ClassRegistry.h"
#include "automation/Error.h"
#include "component/ComponentDirectory.h"
#include "component/ComponentState.h"
#include "forms/Desktop.h"
#include "forms/Forms.h"
#include "host/OtherUtils.h"
#include "host/PelorinPServer.h"
#include "powerpoint/Application.h"
#include "powerpoint/CommandBars.h"
#include "powerpoint/DocumentWindow.h"
#include "powerpoint/Presentation.h"
#include "powerpoint/Presentations.h"
#include "support/TestEnvironment.h"

namespace {

using automation::Variant;

// Runs the add-in's commands against a started PowerPoint object and reads what they leave behind:
// stored options, the menu on the first command bar, message boxes, opened help files and marks on
// shapes. Commands that open a box or dialog wait for an answer, so a test queues that answer or
// step before it calls the command. The component's state and directory outlive a single test, so
// the constructor sets them before registering the server and starting the host, and the
// destructor quits the host before it puts them back.
class InterfaceCommandsTest : public testsupport::HeadlessTest {
protected:
    InterfaceCommandsTest() {
        component::ResetComponentState();
        component::SetComponentDirectory(dir().path());
        // EXPECT rather than ASSERT, since ASSERT returns from the function and cannot be used in
        // a constructor; a failed registration is recorded and setup goes on.
        EXPECT_EQ(DllRegisterServer(), 0);
        host_ = powerpoint::Application::Start();
    }
    ~InterfaceCommandsTest() override {
        host_->Quit();
        component::ResetComponentState();
        component::SetComponentDirectory({});
    }
    std::string Stored(const char* key) {
        return headless().settings().Read("VADirazo", "Options", key).value_or("<none>");
    }
    // Looked up afresh on each call, because a language command rebuilds the menu and a pointer
    // taken earlier could be stale.
    powerpoint::CommandBarControl* Menu() {
        return host_->GetCommandBars().Item(Variant(1)).Controls().FindByTag("VESKAR");
    }
    automation::Ref<powerpoint::Application> host_;
};

TEST_F(InterfaceCommandsTest, ALanguageCommandStoresTheLanguageAndRebuildsTheMenuInIt) {
    addin::SetInterfaceLanguage(2);
    EXPECT_EQ(Stored("Lang"), "2");
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->Controls().Item(1).Caption(), "Ö&ffnen");
    addin::SetInterfaceLanguage(4);
    EXPECT_EQ(Stored("Lang"), "4");
    EXPECT_EQ(Menu()->Controls().Item(1).Caption(), "&Abrir");
    // FindByTag hands back a single control and would hide a duplicate, so the whole bar is
    // counted: two switches must still leave one menu.
    int menus = 0;
    for (const auto& control : host_->GetCommandBars().Item(Variant(1)).Controls().All()) menus += control->Tag() == "VESKAR";
    EXPECT_EQ(menus, 1);
}

// The component cannot be reached (the class store names a library that has gone): the stored
// language stays as it was and a box tells the user why and how to mend it.
TEST_F(InterfaceCommandsTest, ALanguageSwitchThatFailsKeepsTheStoredLanguageAndSaysWhy) {
    // Nothing creates this path in the test's own directory, so loading the library must fail.
    const std::string gone = dir().File("gone/libPelorinP.so");
    automation::ClassStore::Add({{"PelorinP.OtherUtils", host::OtherUtils::TypeDescription().clsid, gone,
                                  automation::ServerKind::InProcess, true, {}, "pelorin register"}});
    // Starts from a value other than the 2 asked for, so a write made before the failure would
    // show.
    headless().settings().Write("VADirazo", "Options", "Lang", "1");
    headless().QueueAnswer(platform::MsgBoxResult::OK);
    addin::SetInterfaceLanguage(2);
    EXPECT_EQ(Stored("Lang"), "1");
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    const platform::MessageBoxRequest& box = headless().MessageBoxLog()[0].request;
    EXPECT_EQ(box.icon, platform::MsgBoxIcon::Critical);
    EXPECT_NE(box.text.find(gone), std::string::npos) << box.text;
    EXPECT_NE(box.text.find("pelorin register"), std::string::npos) << box.text;
}

TEST_F(InterfaceCommandsTest, TheSequenceBoxIsTheComponentsDialog) {
    std::string shown;
    // The step runs while the dialog is open, and its Cancel click is what lets the call below
    // return.
    headless().QueueModalStep([&] {
        forms::Form* dialog = forms::Desktop::Instance().ActiveForm();
        shown = dialog->Name();
        dialog->Get<forms::CommandButton>("butCancel").Click();
    });
    addin::ShowTranslationSequenceBox();
    EXPECT_EQ(shown, "frmTranslationSequence");
    // Cancel must leave no sequence in the settings.
    EXPECT_EQ(Stored("TS ItemCount"), "<none>");
}

TEST_F(InterfaceCommandsTest, HelpOpensTheFileOfTheStoredLanguage) {
    const std::string addInFile = dir().File("Templates/Pelorin.ppa");
    // The help file sits one folder above the add-in's own: Templates/Pelorin.ppa leads to
    // PelorinPPT1033.hlp beside Templates. 1033 is used while no language is stored, and for
    // language 3 below; language 1 gives 1036.
    EXPECT_EQ(addin::HelpFileFor(addInFile), dir().File("PelorinPPT1033.hlp"));
    headless().settings().Write("VADirazo", "Options", "Lang", "1");
    addin::ShowHelp(addInFile);
    EXPECT_EQ(headless().OpenedHelpFiles(), std::vector<std::string>{dir().File("PelorinPPT1036.hlp")});
    headless().settings().Write("VADirazo", "Options", "Lang", "3");
    EXPECT_EQ(addin::HelpFileFor(addInFile), dir().File("PelorinPPT1033.hlp"));

    headless().QueueAnswer(platform::MsgBoxResult::OK);
    addin::ShowAboutBox(addInFile);
    // A log of exactly one box also shows that ShowHelp raised none.
    ASSERT_EQ(headless().MessageBoxLog().size(), 1u);
    EXPECT_EQ(headless().MessageBoxLog()[0].request.title, "VESKAR Pelorin for PowerPoint");
    EXPECT_NE(headless().MessageBoxLog()[0].request.text.find(addInFile), std::string::npos);
}

TEST_F(InterfaceCommandsTest, MarksGoOnTheSelectedShapesOnly) {
    EXPECT_EQ(addin::MarkSelection(*host_, true), 0);  // no window
    powerpoint::Presentation& deck = host_->GetPresentations().Add();
    powerpoint::Place& slide = deck.AddSlide().Content();
    powerpoint::Shape& title = slide.AddTextBox("Title", {"Hello"});
    powerpoint::Shape& body = slide.AddTextBox("Body", {"World"});
    powerpoint::Shape& logo = slide.AddTextBox("Logo", {"ACME"});
    // Cleared after the shapes are added, so that the unsaved state checked below can only come
    // from the marking.
    deck.SetSaved(true);
    EXPECT_EQ(addin::MarkSelection(*host_, true), 0);  // nothing selected
    host_->ActiveWindow().Select(slide, {&title, &logo});
    EXPECT_EQ(addin::MarkSelection(*host_, true), 2);
    EXPECT_TRUE(title.DoNotTranslate());
    EXPECT_FALSE(body.DoNotTranslate());
    EXPECT_TRUE(logo.DoNotTranslate());
    EXPECT_FALSE(deck.Saved());
    // The result counts shapes whose mark changed, not shapes selected: both already carry it, so
    // 2 becomes 0.
    EXPECT_EQ(addin::MarkSelection(*host_, true), 0);
    host_->ActiveWindow().Select(slide, {&logo});
    EXPECT_EQ(addin::MarkSelection(*host_, false), 1);
    EXPECT_FALSE(logo.DoNotTranslate());
    EXPECT_TRUE(title.DoNotTranslate());
}

}  // namespace
