// The second key of each command beside the shortcut table: the laptop keys run the same
// commands, Ctrl+B/I/U toggle as the toolbar's buttons do, a binding set is stored and read
// at the next load, conflicts are refused with their reason, and the tips name the keys.
#include <gtest/gtest.h>

#include "component/modSettings.h"
#include "platform/Keyboard.h"
#include "rtfbox/RtfBox.h"
#include "window/KeyHandler.h"
#include "window/SecondBindings.h"
#include "window/WindowFixture.h"

using automation::Variant;
using testsupport::PlainRtf;

namespace {

namespace vk = platform::vk;
// Presses keys in the shown window and compares the calls the add-in recorded with those expected,
// then works on the binding set directly. Set answers with the reason when it refuses a chord, and
// an accepted chord goes into the settings, where a window loaded later finds it. That is why the
// test of a changed binding unloads the window before pressing the new keys. The chord texts are
// checked without a window.
constexpr int16_t kShift = 1, kCtrl = 2, kAlt = 4;
constexpr const char* kSave = "modInterface.interSaveSegment";
constexpr const char* kNext = "modInterface.interNextSegment";

class SecondBindingsTest : public testsupport::WindowTest {
protected:
    // Leaves one segment waiting for the commands that open the next one. The calls are cleared
    // last, so whatever the setup recorded is not counted against the key under test.
    void Begin(const std::string& target) {
        Put(*editor, "SourceRTF", Variant(PlainRtf("Turn the valve.")));
        Put(*editor, "TargetRTF", Variant(PlainRtf(target)));
        addIn().segments = {{PlainRtf("Next one."), ""}};
        addIn().calls.clear();
    }
};

TEST_F(SecondBindingsTest, LaptopKeysRunTheCommandsOfTheTable) {
    struct Case {
        const char* name;
        int16_t key, shift;
        std::vector<std::string> calls;
    };
    // The virtual-key code of a letter key equals its capital letter's character code, so 'N' can
    // stand for the key itself.
    const Case cases[] = {
        {"Alt+N Set/Close Next Open/Get", 'N', kAlt, {kSave, kNext}},
        {"Alt+O Open/Get", 'O', kAlt, {kSave, kNext}},
        {"Alt+R Restore Source", 'R', kAlt, {kSave}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one editing object, so each starts with a newly loaded window and a
        // cleared error value; otherwise the end of one row could decide the next.
        window::UnloadEditingWindow();
        Put(*editor, "ErrorValue", Variant(int32_t{0}));
        Begin("Ziel");
        WhileShown([&] { form().PressKey(c.key, c.shift); });
        EXPECT_EQ(addIn().calls, c.calls);
    }
}

TEST_F(SecondBindingsTest, AltSArmsSetCloseForTheReleaseOfAltAsAltEndDoes) {
    Begin("Ziel");
    WhileShown([&] {
        form().PressKeyDown(vk::Menu, kAlt);
        // Alt and S are pressed and released one by one because the moment matters: S only arms
        // the command, so the window is still visible, and the release of Alt runs it and hides
        // the window.
        form().PressKeyDown('S', kAlt);
        EXPECT_TRUE(form().Visible());
        form().ReleaseKey('S', kAlt);
        form().ReleaseKey(vk::Menu, 0);
        EXPECT_FALSE(form().Visible());
    });
    EXPECT_EQ(addIn().calls, std::vector<std::string>{kSave});
}

TEST_F(SecondBindingsTest, CtrlBIUToggleAsTheToolbarButtonsDo) {
    Begin("Ziel");
    WhileShown([&] {
        Target().Selection().SelectAll();
        form().PressKey('B', kCtrl);
        EXPECT_TRUE(Target().SelFormat().Bold());
        EXPECT_EQ(form().ToolsPP().Button("Bold").Value(), forms::ButtonValue::Pressed);
        form().PressKey('B', kCtrl);
        EXPECT_FALSE(Target().SelFormat().Bold());
        form().PressKey('I', kCtrl);
        EXPECT_TRUE(Target().SelFormat().Italic());
        form().PressKey('U', kCtrl);
        EXPECT_TRUE(Target().SelFormat().Underline());
        // The whole text is still selected, so a letter that got through to the box would have
        // replaced "Ziel".
        EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Ziel") << "no letter was typed";
    });
}

TEST_F(SecondBindingsTest, ASetBindingIsStoredAndWorksAtTheNextLoadTheOldOneNoMore) {
    window::SecondBindings bindings = window::SecondBindings::Load();
    // Function keys are numbered in sequence, so F1 + 8 is F9. Only the first two characters are
    // compared: the refusal begins with the key's name.
    EXPECT_EQ(bindings.Set(window::KeyCommand::SetCloseOpenGet, {vk::F1 + 8, 0}).substr(0, 2), "F9")
        << "a key without Ctrl or Alt is refused";
    EXPECT_EQ(bindings.Set(window::KeyCommand::SetCloseOpenGet, {vk::F1 + 8, kCtrl}), "");
    EXPECT_EQ(component::ReadSetting("VADirazo", "Keys", "SetCloseOpenGet", ""), "Ctrl+F9");
    window::UnloadEditingWindow();
    Begin("Ziel");
    WhileShown([&] {
        // Alt+N is this command's default second key. The new chord takes its place, so pressing
        // the old one must call nothing.
        form().PressKey('N', kAlt);
        EXPECT_TRUE(addIn().calls.empty()) << "Alt+N is free again";
        form().PressKey(vk::F1 + 8, kCtrl);
    });
    EXPECT_EQ(addIn().calls, (std::vector<std::string>{kSave, kNext}));
}

TEST_F(SecondBindingsTest, ConflictsAreRefusedWithTheirReason) {
    window::SecondBindings bindings = window::SecondBindings::Load();
    struct Case {
        const char* name;
        window::KeyChord chord;
        const char* reason;  // a part of the refusal
    };
    const Case cases[] = {
        {"the table's key, extra modifiers too", {vk::Home, kAlt | kShift}, "Open/Get"},
        {"the table's Ctrl+S with Shift", {'S', kCtrl | kShift}, "Save Presentation"},
        {"another command's second key", {'O', kAlt}, "second key"},
        {"the box's copy", {'C', kCtrl}, "text boxes"},
        {"the box's word move", {vk::Left, kCtrl | kShift}, "text boxes"},
        {"the numeric keypad", {vk::Add, kCtrl}, "numeric keypad"},
        {"Ctrl+Alt+arrow", {vk::Up, kCtrl | kAlt | kShift}, "window managers"},
        {"a plain letter", {'N', 0}, "Ctrl or Alt"},
    };
    // Every row tries the same command, so a chord accepted by mistake would also show in the
    // check after the loop, which expects the default Alt+F.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string refusal = bindings.Set(window::KeyCommand::TranslateToFuzzy, c.chord);
        EXPECT_NE(refusal.find(c.reason), std::string::npos) << refusal;
    }
    EXPECT_EQ(bindings.Of(window::KeyCommand::TranslateToFuzzy), (window::KeyChord{'F', kAlt})) << "unchanged";
    // "none" is the fallback passed in, so getting it back means that no refused chord was written
    // to the settings.
    EXPECT_EQ(component::ReadSetting("VADirazo", "Keys", "TranslateToFuzzy", "none"), "none");
}

TEST_F(SecondBindingsTest, TipsNameTheKeysAndTheTipTextsStayAsTheyAre) {
    Begin("Ziel");
    WhileShown([&] {
        forms::ToolbarButton& setClose = form().ToolsCorvane().Button("SetCloseOpenGet");
        EXPECT_EQ(setClose.ToolTipText(), "Set/Close Next Open/Get");
        // The hint lists the shortcut table's key first and the second key after it, while the tip
        // text itself holds no keys.
        EXPECT_EQ(setClose.KeyHint(), "Alt+Num +, Alt+N");
        EXPECT_EQ(form().ToolsPP().Button("Bold").KeyHint(), "Ctrl+B");
        EXPECT_EQ(form().ToolsPP().Button("Help").KeyHint(), "F1");
        EXPECT_EQ(form().ToolsCorvane().Button("PrevPlace").KeyHint(), "Ctrl+Alt+Left, Alt+J");
    });
}

// A plain TEST, as reading and writing chords needs no window. Both the first and the default
// second key of each command go through text and back; an unset chord is skipped.
TEST(KeyChords, ReadBackWhatTheyWrite) {
    for (const window::KeyCommandInfo& info : window::KeyCommands()) {
        for (const window::KeyChord chord : {info.firstBinding, info.defaultSecond}) {
            if (chord.None()) continue;
            SCOPED_TRACE(window::ChordText(chord));
            EXPECT_EQ(window::ParseChord(window::ChordText(chord)), chord);
        }
    }
    // Names are read in any case, and F1 + 4 is F5. A modifier without a key and an unknown
    // modifier both give no chord.
    EXPECT_EQ(window::ParseChord("ctrl+shift+f5"), (window::KeyChord{static_cast<int16_t>(vk::F1 + 4), kCtrl | kShift}));
    EXPECT_FALSE(window::ParseChord("Ctrl+"));
    EXPECT_FALSE(window::ParseChord("Hyper+Q"));
}

}  // namespace
