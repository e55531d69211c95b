// Keys: key preview and consumed keys, the characters keys type, default and cancel buttons,
// help on F1 (also through SendKeys), keystroke text, and typing into text boxes.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "forms/Forms.h"
#include "forms/Keystrokes.h"
#include "platform/Keyboard.h"

namespace forms {
namespace {

using testing::ErrorNumberOf;
using testing::EventLog;
namespace vk = platform::vk;

// Presses keys on one form and checks which handlers hear them, what they type and which side
// effects follow. The fixture holds a form with a text box and a button and turns key preview on;
// the form is not loaded yet, so a test calls Show or Load before it presses keys. RecordKeys puts
// logging handlers on form and box, and can let one of them consume its key. Keys arrive either
// straight through the form's PressKey and TypeText or as keystroke text through SendKeys, which
// goes to the active form. The tables for characters and keystroke text check the conversions on
// their own, without a form.
class KeyboardTest : public testing::HeadlessTest {
protected:
    KeyboardTest() {
        // Added before the button, so the box is the control that gets the focus when the form is
        // first shown.
        box_ = &form_.Add<TextBox>("txtOffset");
        form_.Add<CommandButton>("butOther");
        form_.SetKeyPreview(true);
    }

    // Records every key event of the form and the box; `consume` names the one that sets the
    // key to 0.
    void RecordKeys(const std::string& consume = {}) {
        // Builds a handler for the given name. consume is captured by value, because the handlers
        // run long after RecordKeys has returned.
        const auto down = [this, consume](std::string who) {
            return [this, consume, who](int16_t& key, int16_t shift) {
                log_.Add(who + ".KeyDown " + std::to_string(key) + "/" + std::to_string(shift));
                // The key is passed by reference, and setting it to 0 is how a handler consumes
                // it. The default empty consume matches no name, so then the handlers only log.
                if (consume == who + ".KeyDown") key = 0;
            };
        };
        const auto press = [this, consume](std::string who) {
            return [this, consume, who](int16_t& ascii) {
                log_.Add(who + ".KeyPress " + std::to_string(ascii));
                if (consume == who + ".KeyPress") ascii = 0;
            };
        };
        const auto up = [this, consume](std::string who) {
            return [this, consume, who](int16_t& key, int16_t shift) {
                log_.Add(who + ".KeyUp " + std::to_string(key) + "/" + std::to_string(shift));
                if (consume == who + ".KeyUp") key = 0;
            };
        };
        // Assigning replaces the handlers of an earlier call, so a test can call RecordKeys again
        // for each case without logging twice.
        form_.OnKeyDown = down("form");
        form_.OnKeyPress = press("form");
        form_.OnKeyUp = up("form");
        box_->OnKeyDown = down("box");
        box_->OnKeyPress = press("box");
        box_->OnKeyUp = up("box");
    }

    // Built after the base fixture has installed the headless platform and destroyed before the
    // previous one is put back, so the form has the same platform for its whole life.
    Form form_{"frmTest"};
    // Points to a control that form_ owns.
    TextBox* box_;
    EventLog log_;
};

TEST_F(KeyboardTest, KeyPreviewShowsTheFormEveryKeyFirst) {
    form_.Show();
    RecordKeys();
    // Key events carry the key code and the shift bits, KeyPress the typed character. Shift has
    // bit 1, so the A key logs as 65/1, and with Shift its character is also 65, a capital A.
    form_.PressKey('A', modifier::Shift);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"form.KeyDown 65/1", "box.KeyDown 65/1", "form.KeyPress 65",
                                                     "box.KeyPress 65", "form.KeyUp 65/1", "box.KeyUp 65/1"}));
    EXPECT_EQ(box_->Text(), "A");
}

TEST_F(KeyboardTest, AConsumedKeyGoesNoFurtherButStillTypesItsCharacter) {
    struct Case {
        const char* consume;
        std::vector<std::string> events;
        const char* text;
    };
    const Case cases[] = {
        // Consuming KeyDown does not stop the character: the key was translated before.
        {"form.KeyDown",
         {"form.KeyDown 54/0", "form.KeyPress 54", "box.KeyPress 54", "form.KeyUp 54/0", "box.KeyUp 54/0"},
         "6"},
        {"form.KeyPress",
         {"form.KeyDown 54/0", "box.KeyDown 54/0", "form.KeyPress 54", "form.KeyUp 54/0", "box.KeyUp 54/0"},
         ""},
        {"box.KeyPress",
         {"form.KeyDown 54/0", "box.KeyDown 54/0", "form.KeyPress 54", "box.KeyPress 54", "form.KeyUp 54/0",
          "box.KeyUp 54/0"},
         ""},
        {"form.KeyUp",
         {"form.KeyDown 54/0", "box.KeyDown 54/0", "form.KeyPress 54", "box.KeyPress 54", "form.KeyUp 54/0"},
         "6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.consume);
        form_.Show();
        // The form and box are shared by all cases; without this the text of the case before would
        // stay and "6" would become "66".
        box_->SetText({});
        log_.Clear();
        RecordKeys(c.consume);
        // For this key the code and the character are both 54. Consuming KeyPress, in the form or
        // in the box, is what keeps the character out of the text; consuming KeyDown or KeyUp in
        // the form only hides that event from the box.
        form_.PressKey('6');
        EXPECT_EQ(log_.events, c.events);
        EXPECT_EQ(box_->Text(), c.text);
    }
}

TEST_F(KeyboardTest, WithoutKeyPreviewTheFormHearsKeysOnlyWhenNoControlHasTheFocus) {
    form_.SetKeyPreview(false);
    RecordKeys();
    form_.Load();  // hidden: nothing has the focus
    // F1 types no character, so there is a KeyDown and a KeyUp but no KeyPress between them.
    form_.PressKey(vk::F1);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"form.KeyDown 112/0", "form.KeyUp 112/0"}));
    form_.Show();
    log_.Clear();
    // Now the box has the focus and hears the key alone. Alt is bit 4, and Home types nothing.
    form_.PressKey(vk::Home, modifier::Alt);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"box.KeyDown 36/4", "box.KeyUp 36/4"}));
}

TEST_F(KeyboardTest, KeyDownAndReleaseCanComeApart) {
    form_.Show();
    RecordKeys();
    form_.PressKeyDown(vk::Menu, modifier::Alt);
    form_.PressKeyDown(vk::End, modifier::Alt);
    form_.ReleaseKey(vk::End, modifier::Alt);
    // The shift argument describes the state after the event. Alt itself is going up, so its KeyUp
    // carries 0, while the End key was released with Alt still held and carries 4.
    form_.ReleaseKey(vk::Menu, modifier::None);
    EXPECT_EQ(log_.events, (std::vector<std::string>{"form.KeyDown 18/4", "box.KeyDown 18/4", "form.KeyDown 35/4",
                                                     "box.KeyDown 35/4", "form.KeyUp 35/4", "box.KeyUp 35/4",
                                                     "form.KeyUp 18/0", "box.KeyUp 18/0"}));
}

TEST_F(KeyboardTest, KeysTypeTheCharactersOfAUsLayout) {
    struct Case {
        int16_t key;
        int16_t shift;
        bool capsLock;
        int16_t character;
    };
    // Caps Lock and Shift cancel each other out for letters. Ctrl with a letter gives its place in
    // the alphabet, so S gives 19. The keypad's 7 is key 96 + 7. A result of 0 means that the key
    // types nothing, as with Home, F1, Alt+A or Ctrl+Tab.
    const Case cases[] = {
        {'A', modifier::None, false, 'a'}, {'A', modifier::Shift, false, 'A'}, {'A', modifier::None, true, 'A'},
        {'A', modifier::Shift, true, 'a'}, {'S', modifier::Ctrl, false, 19},   {'1', modifier::Shift, false, '!'},
        {'5', modifier::None, false, '5'}, {96 + 7, modifier::None, false, '7'}, {vk::Add, modifier::None, false, '+'},
        {189, modifier::None, false, '-'}, {190, modifier::Shift, false, '>'}, {vk::Return, modifier::None, false, 13},
        {vk::Tab, modifier::Shift, false, 9}, {vk::Back, modifier::None, false, 8}, {vk::Escape, modifier::None, false, 27},
        {vk::Home, modifier::None, false, 0}, {vk::F1, modifier::None, false, 0}, {vk::Home, modifier::Alt, false, 0},
        {'A', modifier::Alt, false, 0},      {vk::Tab, modifier::Ctrl, false, 0}, {vk::Return, modifier::Ctrl, false, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + "/" + std::to_string(c.shift));
        EXPECT_EQ(CharacterOfKey(c.key, c.shift, c.capsLock), c.character);
    }
}

TEST_F(KeyboardTest, EnterClicksTheDefaultButtonAndEscTheCancelButton) {
    auto& ok = form_.Add<CommandButton>("butOK");
    auto& cancel = form_.Add<CommandButton>("butCancel");
    auto& other = form_.Get<CommandButton>("butOther");
    EventLog clicks;
    ok.OnClick = clicks.Recorder("OK");
    cancel.OnClick = clicks.Recorder("Cancel");
    other.OnClick = clicks.Recorder("Other");
    other.SetDefault(true);
    // Making this button the default takes the role away from the other one.
    ok.SetDefault(true);  // one default per form
    cancel.SetCancel(true);
    EXPECT_FALSE(other.Default());
    form_.Show();
    box_->SetFocus();

    form_.PressKey(vk::Return);
    form_.PressKey(vk::Escape);
    other.SetFocus();
    form_.PressKey(vk::Return);  // a focused button is the default while it has the focus
    box_->SetFocus();
    // A disabled default button isn't clicked by Enter, and no other button steps in, so this
    // press adds nothing to the three clicks.
    ok.SetEnabled(false);
    form_.PressKey(vk::Return);
    EXPECT_EQ(clicks.events, (std::vector<std::string>{"OK", "Cancel", "Other"}));

    ok.SetEnabled(true);
    // The default button is only tried after KeyPress, so a handler that sets the character 13 to
    // 0 holds back the click as well.
    box_->OnKeyPress = [](int16_t& ascii) {
        if (ascii == 13) ascii = 0;
    };
    form_.PressKey(vk::Return);  // a box that swallows Enter keeps the default button out
    EXPECT_EQ(clicks.events.size(), 3u);
}

TEST_F(KeyboardTest, F1OpensTheHelpFileAlsoWhenSentAsKeystrokes) {
    Desktop::Instance().SetHelpFile("/opt/pelorin/PelorinPPT1033.hlp");
    form_.Show();
    form_.PressKey(vk::F1);
    // The form's own help file goes before the one set on the Desktop, which the first F1 used
    // because the form had none.
    form_.SetHelpFile("/opt/pelorin/PelorinPPT1031.hlp");
    // The window's Help button sends the keystroke; the headless platform hands it to the form.
    platform::Current().keyboard().SendKeys("{F1}");
    EXPECT_EQ(headless().SentKeys(), (std::vector<std::string>{"{F1}"}));
    EXPECT_EQ(headless().OpenedHelpFiles(),
              (std::vector<std::string>{"/opt/pelorin/PelorinPPT1033.hlp", "/opt/pelorin/PelorinPPT1031.hlp"}));
    // The Desktop is shared by the whole process and outlives this test, so the setting has to be
    // taken back.
    Desktop::Instance().SetHelpFile({});
}

TEST_F(KeyboardTest, SentKeystrokesPressTheirModifiersAroundTheKey) {
    form_.Show();
    RecordKeys();
    // The caret stands for Ctrl, which is pressed and released as a key of its own around S. It
    // logs as 17/2 going down and 17/0 going up, when no modifier is held any more.
    Desktop::Instance().SendKeys("^s");
    EXPECT_EQ(log_.events, (std::vector<std::string>{"form.KeyDown 17/2", "box.KeyDown 17/2", "form.KeyDown 83/2",
                                                     "box.KeyDown 83/2", "form.KeyPress 19", "box.KeyPress 19",
                                                     "form.KeyUp 83/2", "box.KeyUp 83/2", "form.KeyUp 17/0",
                                                     "box.KeyUp 17/0"}));
    // Hiding the only form leaves no active form to receive keys.
    form_.Hide();
    log_.Clear();
    Desktop::Instance().SendKeys("abc");  // no active form: the keys go nowhere
    EXPECT_TRUE(log_.events.empty());
}

TEST_F(KeyboardTest, ReadsKeystrokeText) {
    struct Case {
        const char* text;
        std::vector<Keystroke> keys;
    };
    // Leaves the character at 0, for strokes that are named by their key. Only a character without
    // a key of its own, like the last case, has key code 0 and carries the character instead.
    const auto key = [](int16_t code, int16_t shift = 0) { return Keystroke{code, shift, 0}; };
    // A capital letter brings its own Shift, and a modifier before a group holds for the group
    // only: in "+(ab)c" the c is plain. Braces name a key, repeat it by a count, or quote a
    // character that otherwise has a meaning; a quoted plus is key 187 with Shift.
    const Case cases[] = {
        {"{F1}", {key(vk::F1)}},
        {"^s", {key('S', modifier::Ctrl)}},
        {"%{HOME}", {key(vk::Home, modifier::Alt)}},
        {"aB~", {key('A'), key('B', modifier::Shift), key(vk::Return)}},
        {"+(ab)c", {key('A', modifier::Shift), key('B', modifier::Shift), key('C')}},
        {"{LEFT 3}", {key(vk::Left), key(vk::Left), key(vk::Left)}},
        {"{+}{}}{(}", {key(187, modifier::Shift), key(221, modifier::Shift), key('9', modifier::Shift)}},
        {"^%{PGDN}", {key(vk::Next, modifier::Ctrl | modifier::Alt)}},
        {"\xc3\xa9", {Keystroke{0, 0, 0xE9}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto keys = ParseKeystrokes(c.text);
        // Stops the test on a wrong count, since the loop below indexes both lists together.
        ASSERT_EQ(keys.size(), c.keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i].keyCode, c.keys[i].keyCode);
            EXPECT_EQ(keys[i].shift, c.keys[i].shift);
            EXPECT_EQ(keys[i].character, c.keys[i].character);
        }
    }
    // Unclosed braces or groups, stray closing ones, unknown or empty names, a modifier with no
    // key after it and a count that is no number all raise error 5.
    for (const char* malformed : {"{F1", "{NOSUCHKEY}", "+(ab", "a)", "}", "^", "{LEFT x}", "{}"}) {
        SCOPED_TRACE(malformed);
        EXPECT_EQ(ErrorNumberOf([&] { ParseKeystrokes(malformed); }), 5);
    }
}

TEST_F(KeyboardTest, TypingEditsTheTextBoxAndRaisesChange) {
    int changes = 0;
    box_->OnChange = [&] { ++changes; };
    form_.Show();
    form_.TypeText("-40");
    EXPECT_EQ(box_->Text(), "-40");
    EXPECT_EQ(box_->SelStart(), 3u);
    form_.PressKey(vk::Back);
    form_.PressKey(vk::Home);
    form_.PressKey(vk::Right, modifier::Shift);
    EXPECT_EQ(box_->SelText(), "-");
    // Replacing the selected "-" is one change, not a deletion and an insertion. The six changes
    // are three typed characters, Back, this replacement and Delete.
    form_.TypeText("2");
    EXPECT_EQ(box_->Text(), "24");
    form_.PressKey(vk::Delete);
    EXPECT_EQ(box_->Text(), "2");
    EXPECT_EQ(changes, 6);

    form_.PressKey(vk::Left);
    form_.PressKey(vk::Back);  // nothing before the caret: no change
    EXPECT_EQ(changes, 6);
    box_->SetText("2");  // the same text: no change
    EXPECT_EQ(changes, 6);

    box_->SetText("\xc3\xa9t\xc3\xa9");  // positions count characters, not bytes
    box_->SetSelStart(1);
    // Only two characters follow position 1 in this three-character text, so the length is cut
    // from 5 to 2. A start of 99 is likewise cut to 3, the end of the text.
    box_->SetSelLength(5);
    EXPECT_EQ(box_->SelLength(), 2u);
    EXPECT_EQ(box_->SelText(), "t\xc3\xa9");
    box_->SetSelStart(99);
    EXPECT_EQ(box_->SelStart(), 3u);
}

TEST_F(KeyboardTest, MaxLengthAndLockedLimitTypingButNotCode) {
    form_.Show();
    box_->SetMaxLength(3);
    // Typing stops at the third character and the rest is dropped, while SetText below may go past
    // the limit.
    form_.TypeText("12345");
    EXPECT_EQ(box_->Text(), "123");
    box_->SetText("123456");
    EXPECT_EQ(box_->Text(), "123456");
    box_->SetLocked(true);
    form_.TypeText("7");
    // Locked also stops keys that delete, not only those that insert.
    form_.PressKey(vk::Back);
    EXPECT_EQ(box_->Text(), "123456");
    EXPECT_EQ(ErrorNumberOf([&] { form_.TypeKeyPress(-1); }), 5);
}

TEST_F(KeyboardTest, KeysForAFormThatIsNotLoadedAreAScriptingMistake) {
    // The fixture never loads the form by itself. This is a std::logic_error and not an automation
    // error, so ErrorNumberOf would let it through.
    EXPECT_THROW(form_.PressKey(vk::F1), std::logic_error);
}

}  // namespace
}  // namespace forms
