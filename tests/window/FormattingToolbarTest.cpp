// The formatting toolbar through the window's own events: the style buttons, the focus after a
// click, the format painter, the formatting marks, help, locked formatting, the toolbar's view
// of the format at the cursor, and copying the source.
#include <gtest/gtest.h>

#include "component/modMessages.h"
#include "window/WindowFixture.h"

using automation::Variant;
using forms::ButtonValue;
using testsupport::PlainRtf;

namespace {

class FormattingToolbar : public testsupport::WindowTest {};

TEST_F(FormattingToolbar, EachStyleButtonClickedTwiceRestoresTheSelectionAndTheButton) {
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
    // Pairs a button's key with the getter for its attribute, held as a pointer to a const member
    // function, so one loop can test all five styles.
    struct Style {
        const char* key;
        bool (rtfbox::Format::*attribute)() const;
    };
    const Style styles[] = {{"Bold", &rtfbox::Format::Bold},         {"Italic", &rtfbox::Format::Italic},
                            {"Underline", &rtfbox::Format::Underline}, {"Shadow", &rtfbox::Format::Shadow},
                            {"Emboss", &rtfbox::Format::Emboss}};
    WhileShown([&] {
        // Selected once for the whole loop: the clicks have to leave the selection in place, or
        // the second click could not take the style off the same text.
        Target().Selection().SelectAll();
        for (const Style& style : styles) {
            SCOPED_TRACE(style.key);
            form().ToolsPP().ClickButton(style.key);
            EXPECT_TRUE((Target().Characters().Item(2).Format().*style.attribute)());
            EXPECT_EQ(ButtonState(style.key), ButtonValue::Pressed);
            form().ToolsPP().ClickButton(style.key);
            EXPECT_FALSE((Target().Characters().Item(2).Format().*style.attribute)());
            EXPECT_EQ(ButtonState(style.key), ButtonValue::Unpressed);
            // Every formatting click ends in the target box.
            EXPECT_TRUE(form().TargetSlot().HasFocus());
            // Compares addresses, so it is the target box itself that has to be active and not one
            // in the same state.
            EXPECT_EQ(&form().ActiveBox(), &form().TargetText());
        }
    });
}

TEST_F(FormattingToolbar, TheColourButtonOpensThePaletteWithoutMovingTheFocusAndClosesItIntoTheTarget) {
    WhileShown([&] {
        // Starting in the source tells the two clicks apart: opening leaves the focus here,
        // closing moves it to the target.
        form().SourceText().SetFocus();
        form().ToolsPP().ClickButton("Colour");
        EXPECT_TRUE(form().PicColours().Visible());
        EXPECT_EQ(ButtonState("Colour"), ButtonValue::Pressed);
        EXPECT_TRUE(form().SourceSlot().HasFocus()) << "an opened palette leaves the focus where it was";
        form().ToolsPP().ClickButton("Colour");
        EXPECT_FALSE(form().PicColours().Visible());
        EXPECT_EQ(ButtonState("Colour"), ButtonValue::Unpressed);
        EXPECT_TRUE(form().TargetSlot().HasFocus());
    });
}

TEST_F(FormattingToolbar, ThePainterCopiesTheSourceFormatOntoTheNextTargetSelection) {
    // The size is in half-points, as in RTF's \fs, so 40 gives the 20 points checked below.
    Put(*editor, "SourceRTF", Variant(PlainRtf("Quelle", 40, true)));
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel Text")));
    WhileShown([&] {
        // Pressed twice before anything is selected: released, nothing painted.
        form().ToolsPP().ClickButton("Painter");
        EXPECT_TRUE(form().FormatPainting());
        EXPECT_EQ(ButtonState("Painter"), ButtonValue::Pressed);
        form().ToolsPP().ClickButton("Painter");
        EXPECT_FALSE(form().FormatPainting());
        EXPECT_EQ(ButtonState("Painter"), ButtonValue::Unpressed);

        // The source is selected before the painter is pressed, and the next selection made in the
        // target is what paints. Pressing alone changes no text.
        Source().Selection().SelectAll();
        form().ToolsPP().ClickButton("Painter");
        // Selection positions count from 0 and characters from 1. Positions 5 to 9 cover "Text" in
        // "Ziel Text", so character 6 is its T and takes the format, while character 1 lies
        // outside and stays as it was.
        form().TargetText().UserSelect(5, 9);
        EXPECT_FALSE(form().FormatPainting()) << "PainterDone releases the painter";
        EXPECT_EQ(ButtonState("Painter"), ButtonValue::Unpressed);
        EXPECT_TRUE(Target().Characters().Item(6).Format().Bold());
        EXPECT_EQ(Target().Characters().Item(6).Format().Size(), 20.0f);
        EXPECT_FALSE(Target().Characters().Item(1).Format().Bold());
    });
}

TEST_F(FormattingToolbar, ShowAllSwitchesBothBoxesAndTheButton) {
    WhileShown([&] {
        // One click switches both boxes whichever is active, and the second click switches them
        // back.
        form().ToolsPP().ClickButton("ShowAll");
        EXPECT_TRUE(form().TargetText().ShowAll());
        EXPECT_TRUE(form().SourceText().ShowAll());
        EXPECT_EQ(ButtonState("ShowAll"), ButtonValue::Pressed);
        form().ToolsPP().ClickButton("ShowAll");
        EXPECT_FALSE(form().SourceText().ShowAll());
        EXPECT_EQ(ButtonState("ShowAll"), ButtonValue::Unpressed);
    });
}

// The help file follows the language loaded last, also for a window loaded before the switch.
TEST_F(FormattingToolbar, HelpAndF1OpenTheHelpFileOfTheInterfaceLanguage) {
    WhileShown([&] {
        form().ToolsPP().ClickButton("Help");
        // Switches the language while the window is open; the two openings that follow have to use
        // the German file.
        component::LoadLanguage(component::LANG_GERMAN);
        form().PressKey(platform::vk::F1);
        form().ToolsPP().ClickButton("Help");
    });
    // The Help button sends an F1 key and leaves the opening to the key's handler. Two clicks
    // therefore give two sent keys, while the F1 pressed directly adds a third opened file but no
    // sent key.
    EXPECT_EQ(headless().SentKeys(), (std::vector<std::string>{"{F1}", "{F1}"}));
    const std::string dir = this->dir().path();
    EXPECT_EQ(headless().OpenedHelpFiles(), (std::vector<std::string>{dir + "/PelorinPPT1033.hlp", dir + "/PelorinPPT1031.hlp",
                                                                      dir + "/PelorinPPT1031.hlp"}));
}

TEST_F(FormattingToolbar, LockedFormattingIgnoresClicksAndUnlockingEnablesEveryControl) {
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
    const char* locked[] = {"Bold", "Italic", "Underline", "Emboss", "Shadow", "Colour", "SubSuper"};
    // Locked before the window is shown, so the controls have to come up disabled.
    Put(*editor, "LockFormatting", Variant(true));
    WhileShown([&] {
        EXPECT_FALSE(form().cmboFont().Enabled());
        EXPECT_FALSE(form().cmboSize().Enabled());
        // The lock leaves the zoom box and the painter button enabled; it covers the font and size
        // boxes and the buttons listed above.
        EXPECT_TRUE(form().cmboZoom().Enabled());
        EXPECT_TRUE(form().ToolsPP().Button("Painter").Enabled());
        Target().Selection().SelectAll();
        for (const char* key : locked) form().ToolsPP().ClickButton(key);  // SubSuper would need a modal step
        // Choosing a list entry would normally apply a size at once; under the lock the text keeps
        // its 12 points.
        form().cmboSize().ChooseItem(0);
        EXPECT_FALSE(form().PicColours().Visible());
        EXPECT_FALSE(Target().Characters().Item(1).Format().Bold());
        EXPECT_EQ(Target().Characters().Item(1).Format().Size(), 12.0f);
    });
    // The window is hidden by now but still loaded, so unlocking has to reach the controls without
    // another showing.
    Put(*editor, "LockFormatting", Variant(false));
    EXPECT_TRUE(form().cmboFont().Enabled());
    EXPECT_TRUE(form().cmboSize().Enabled());
    for (const char* key : locked) EXPECT_TRUE(form().ToolsPP().Button(key).Enabled()) << key;
}

TEST_F(FormattingToolbar, TheToolbarShowsTheFormatAndZoomOfTheActiveBox) {
    // \fs21 is 10.5 points, which shows that the size box keeps halves; the target's 28 appears as
    // a plain 14.
    Put(*editor, "SourceRTF", Variant("{\\rtf1{\\fonttbl{\\f0 Courier New;}}\\f0\\fs21\\i\\cf0 Quelle}"));
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel", 28, true)));
    WhileShown([&] {
        // Changes the zoom of the box that is not active. The zoom box picks up the 150% once the
        // source gets the focus.
        Source().SetZoom(150);
        EXPECT_EQ(form().cmboSize().Text(), "14");
        EXPECT_EQ(ButtonState("Bold"), ButtonValue::Pressed);
        // The focus change alone refreshes the toolbar: font, size, zoom and style buttons now
        // describe the source, so Bold is released and Italic pressed.
        form().SourceText().SetFocus();
        EXPECT_EQ(form().cmboZoom().Text(), "150%");
        EXPECT_EQ(form().cmboSize().Text(), "10.5");
        EXPECT_EQ(form().cmboFont().Text(), "Courier New");
        EXPECT_EQ(ButtonState("Bold"), ButtonValue::Unpressed);
        EXPECT_EQ(ButtonState("Italic"), ButtonValue::Pressed);
    });
}

// The end mark's format changed by a program after the translator typed at the end (as the
// segment commands change it) is the format the next typed characters take.
TEST_F(FormattingToolbar, TypingAtTheEndTakesAChangeOfTheEndMarksFormat) {
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
    WhileShown([&] {
        Target().Selection().MoveTo(0, true);
        form().TypeText(" a");
        // The last character in the count is the end mark, so this changes the format behind the
        // caret and none of the visible text.
        Target().Characters().Item(Target().Characters().Count()).Format().SetBold(true);
        EXPECT_EQ(ButtonState("Bold"), ButtonValue::Pressed) << "the toolbar follows the format at the caret";
        form().TypeText("b");
        // The end mark takes the last place, so the newest letter is one before it. "Ziel ab" and
        // the mark make 8 characters: b is number 7 and a, typed before the change and still not
        // bold, is number 6.
        const int32_t last = Target().Characters().Count() - 1;
        EXPECT_EQ(Target().Characters().Item(last).Text(), "b");
        EXPECT_TRUE(Target().Characters().Item(last).Format().Bold());
        EXPECT_FALSE(Target().Characters().Item(last - 1).Format().Bold());
    });
}

// A translation-memory button shows pressed while its command runs and unpressed after it.
TEST_F(FormattingToolbar, AMemoryButtonIsPressedWhileItsCommandRuns) {
    std::vector<ButtonValue> whileRunning;
    // Stands in for the add-in's command and notes the button's state from inside the call, the
    // one moment at which it should be pressed. Returning true reports success to the caller.
    addIn().overrides["modInterface.interSaveSegment"] = [&](std::vector<Variant>&) {
        whileRunning.push_back(form().ToolsCorvane().Button("View").Value());
        return Variant(true);
    };
    WhileShown([&] {
        form().ToolsCorvane().ClickButton("View");
        EXPECT_EQ(form().ToolsCorvane().Button("View").Value(), ButtonValue::Unpressed);
    });
    // Comparing the whole list also proves that the command ran exactly once; an empty list would
    // mean that the click never reached it.
    EXPECT_EQ(whileRunning, std::vector<ButtonValue>{ButtonValue::Pressed});
}

TEST_F(FormattingToolbar, CopySourceReplacesTheTargetAndKeepsItsZoom) {
    Put(*editor, "SourceRTF", Variant(PlainRtf("Quelle")));
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
    WhileShown([&] {
        // The two zooms differ, so a target still at 200 afterwards shows that the copy brought
        // over the text without the source's 50.
        Target().SetZoom(200);
        Source().SetZoom(50);
        form().ToolsCorvane().ClickButton("CopySource");
        EXPECT_EQ(Get(*editor, "TargetText").ToString(), "Quelle");
        EXPECT_EQ(Target().Zoom(), 200);
        EXPECT_EQ(ButtonState("Bold"), ButtonValue::Unpressed);
        EXPECT_EQ(form().ToolsCorvane().Button("CopySource").Value(), ButtonValue::Unpressed);
    });
}

}  // namespace
