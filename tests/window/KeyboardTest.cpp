// The editing window's keyboard through its own key events: every row of the shortcut table,
// consumed keys, the Set/Close armed by Alt+End, the characters and releases held back while
// NumLock is off, and Tab in the boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "window/KeyHandler.h"
#include "window/WindowFixture.h"

using automation::Variant;
using testsupport::PlainRtf;

namespace {

namespace vk = platform::vk;
constexpr int16_t kShift = 1, kCtrl = 2, kAlt = 4;
constexpr int16_t kKeyS = 83;
constexpr const char* kSource = "Turn the valve 45 degrees.";
constexpr const char* kSave = "modInterface.interSaveSegment";
constexpr const char* kNext = "modInterface.interNextSegment";
constexpr const char* kExpand = "modInterface.interExpandSegment";
constexpr const char* kSavePresentation = "modInterface.interSaveActivePresentation";

class Keyboard : public testsupport::WindowTest {
protected:
    Keyboard() {
        // A memory with a term for the source and an exact match for the next segment.
        editor.Reset();
        addIn().editingObject.Reset();
        corvane().CloseMemory();
        QuitCorvane();
        StartCorvane({{"valve", "Ventil"}});
        StoreUnit("Next one.", "N\xC3\xA4" "chster.");
        headless().SetUnansweredPolicy(platform::HeadlessPlatform::UnansweredPolicy::DefaultButton);
        editor = CreateEditingObject();
        Put(*editor, "SourceRTF", Variant(PlainRtf(kSource)));
        Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
        addIn().segments.push_back({PlainRtf("Next one."), ""});
        WatchTargetKeys();
    }
    // Records every key-down that reaches the target box, after the window has seen it.
    void WatchTargetKeys() {
        reachedBox.clear();
        forms::HostedControl& target = form().TargetSlot();
        target.OnKeyDown = [this, boxKeyDown = target.OnKeyDown](int16_t& keyCode, int16_t shift) {
            reachedBox.push_back(keyCode);
            boxKeyDown(keyCode, shift);
        };
    }

public:
    using testsupport::WindowTest::form;
    using testsupport::EditingRunTest::corvane;
    std::string TargetTextNow() { return Get(*editor, "TargetText").ToString(); }
    std::string StoredTranslationOf(const std::string& source) {
        auto memory = Get(corvane(), "TranslationMemory").ToObject();
        Call(*memory, "SearchSegment", {Variant(PlainRtf(source))});
        return Get(*Get(*memory, "SearchResult").ToObject(), "TranslationText").ToString();
    }
    std::vector<int16_t> reachedBox;
};

struct ShortcutCase {
    const char* name;
    int16_t key;
    int16_t shift;
    bool consumed;
    std::vector<std::string> calls;  // the add-in's macros, in order
    // What the row did to the target, the memory or the window's state, seen inside the showing.
    std::function<void(Keyboard&)> effect;
};

void TargetHolds(Keyboard& test, const std::string& part) {
    EXPECT_NE(test.TargetTextNow().find(part), std::string::npos) << test.TargetTextNow();
}
void StoredAsTranslation(Keyboard& test) { EXPECT_EQ(test.StoredTranslationOf(kSource), "Ziel valve"); }

// One row per line of the table, some with more modifiers than the row names.
TEST_F(Keyboard, EveryShortcutRunsItsActionOnceAndConsumesItsKeyOrNot) {
    const ShortcutCase cases[] = {
        {"Alt+Home Open/Get", vk::Home, kAlt, true, {kSave, kNext}, nullptr},
        {"Ctrl+Alt+Home Open/Get", vk::Home, kCtrl | kAlt, true, {kSave, kNext}, nullptr},
        {"Alt+Delete Restore Source", vk::Delete, kAlt, true, {kSave}, [](Keyboard& t) { EXPECT_EQ(t.TargetTextNow(), ""); }},
        {"Alt+Insert Copy Source", vk::Insert, kAlt, true, {}, [](Keyboard& t) { EXPECT_EQ(t.TargetTextNow(), kSource); }},
        {"Alt++ Set/Close Next Open/Get", vk::Add, kAlt, true, {kSave, kNext}, StoredAsTranslation},
        {"Shift+Alt+* Translate to Fuzzy", vk::Multiply, kAlt | kShift, true, {kSave, kNext, kSave, kNext}, StoredAsTranslation},
        {"Alt+End arms Set/Close", vk::End, kAlt, false, {}, [](Keyboard& t) { EXPECT_EQ(t.form().Keys().PendingAction(), 1); }},
        {"Ctrl+Alt+Left previous placeable", vk::Left, kCtrl | kAlt, true, {}, [](Keyboard& t) { TargetHolds(t, "45"); }},
        {"Ctrl+Alt+Down placeable", vk::Down, kCtrl | kAlt, true, {}, [](Keyboard& t) { TargetHolds(t, "45"); }},
        {"Ctrl+Alt+Right next placeable", vk::Right, kCtrl | kAlt, true, {}, [](Keyboard& t) { TargetHolds(t, "45"); }},
        {"Ctrl+Alt+Up add as new", vk::Up, kCtrl | kAlt, true, {kSave}, nullptr},
        {"Alt+Up concordance", vk::Up, kAlt, true, {},
         [](Keyboard& t) { EXPECT_EQ(t.corvane().LastConcordance().phrase, "valve"); }},
        {"Alt+Left previous term", vk::Left, kAlt, true, {}, [](Keyboard& t) { TargetHolds(t, "Ventil"); }},
        {"Alt+Down term", vk::Down, kAlt, true, {}, [](Keyboard& t) { TargetHolds(t, "Ventil"); }},
        {"Alt+Right next term", vk::Right, kAlt, true, {}, [](Keyboard& t) { TargetHolds(t, "Ventil"); }},
        {"Ctrl+Alt+PgDn expand", vk::Next, kCtrl | kAlt, false, {kExpand}, nullptr},
        {"Ctrl+S save presentation", kKeyS, kCtrl, false, {kSavePresentation}, nullptr},
    };
    for (const ShortcutCase& c : cases) {
        SCOPED_TRACE(c.name);
        window::UnloadEditingWindow();
        Put(*editor, "SourceRTF", Variant(PlainRtf(kSource)));
        Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel valve")));
        addIn().segments = {{PlainRtf("Next one."), ""}};
        WatchTargetKeys();
        addIn().calls.clear();
        Put(*editor, "ErrorValue", Variant(int32_t{0}));  // the previous row may have ended the sequence
        bool shown = false;
        WhileShown([&] {
            shown = true;
            // "valve" selected, for the concordance.
            Target().Selection().SetStart(5);
            Target().Selection().SetEnd(10);
            form().PressKey(c.key, c.shift);
            if (c.effect) c.effect(*this);
        });
        EXPECT_TRUE(shown);
        EXPECT_EQ(addIn().calls, c.calls);
        EXPECT_EQ(reachedBox, c.consumed ? std::vector<int16_t>{} : std::vector<int16_t>{c.key});
    }
}

TEST_F(Keyboard, AltEndRunsSetCloseOnceAtTheReleaseOfAlt) {
    WhileShown([&] {
        form().PressKeyDown(vk::Menu, kAlt);
        form().PressKeyDown(vk::End, kAlt);
        form().PressKeyDown(vk::End, kAlt);  // pressed again while armed: nothing more
        form().ReleaseKey(vk::End, kAlt);
        EXPECT_TRUE(form().Visible());
        EXPECT_TRUE(addIn().calls.empty());
        form().ReleaseKey(vk::Menu, 0);
        EXPECT_FALSE(form().Visible());
    });
    EXPECT_EQ(addIn().calls, std::vector<std::string>{kSave});
    EXPECT_EQ(StoredTranslationOf(kSource), "Ziel");
}

TEST_F(Keyboard, WithTheSourceBoxFocusedAltHomeStillRunsOpenGet) {
    WhileShown([&] {
        form().SourceText().SetFocus();
        form().PressKey(vk::Home, kAlt);
        EXPECT_EQ(Get(*editor, "SourceText").ToString(), "Next one.\r");
    });
    EXPECT_EQ(addIn().calls, (std::vector<std::string>{kSave, kNext}));
}

// A key the box receives without the window having seen it (its own KeyDown) is handled too.
TEST_F(Keyboard, TheTargetBoxsOwnKeyDownRunsTheShortcut) {
    WhileShown([&] {
        form().TargetText().KeyDown(kKeyS, kCtrl);
        form().TargetText().KeyDown(vk::Insert, kAlt);
        EXPECT_EQ(TargetTextNow(), kSource);
        EXPECT_EQ(form().Keys().SwallowedKey(), vk::Insert);
    });
    EXPECT_EQ(addIn().calls, std::vector<std::string>{kSavePresentation});
}

// The release of Alt after a consumed shortcut, and a character with the swallowed code, are
// held back while NumLock is off and pass while it is on.
TEST_F(Keyboard, WithNumLockOffTheSwallowedCharacterAndTheReleaseOfAltStopAtTheWindow) {
    for (const bool numLock : {false, true}) {
        SCOPED_TRACE(numLock);
        headless().SetToggle(vk::NumLock, numLock);
        Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
        std::vector<int16_t> releasedInBox;
        form().TargetSlot().OnKeyUp = [&](int16_t& keyCode, int16_t) { releasedInBox.push_back(keyCode); };
        WhileShown([&] {
            Target().Selection().MoveTo(0, true);
            form().PressKeyDown(vk::Menu, kAlt);
            form().PressKeyDown(vk::Delete, kAlt);  // Restore Source: consumed, code 46 swallowed
            EXPECT_EQ(form().Keys().SwallowedKey(), vk::Delete);
            form().TypeKeyPress('.');               // the character with code 46
            form().ReleaseKey(vk::Menu, 0);
            form().TypeKeyPress('.');
            EXPECT_EQ(TargetTextNow(), numLock ? ".." : ".");
            EXPECT_EQ(releasedInBox, numLock ? std::vector<int16_t>{vk::Menu} : std::vector<int16_t>{});
            EXPECT_EQ(form().Keys().SwallowedKey(), numLock ? vk::Delete : 0);
        });
    }
}

TEST_F(Keyboard, TabStaysInTheBoxAndCtrlTabLeavesIt) {
    WhileShown([&] {
        form().PressKey(vk::Tab);
        EXPECT_TRUE(form().TargetSlot().HasFocus());
        EXPECT_EQ(TargetTextNow(), "\tZiel");
        form().PressKey(vk::Tab, kCtrl);
        EXPECT_FALSE(form().TargetSlot().HasFocus());
        EXPECT_FALSE(form().BoxHasFocus());
        for (forms::Control* control : form().TabControls()) EXPECT_TRUE(control->TabStop()) << control->Name();
    });
}

}  // namespace
