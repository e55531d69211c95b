// The font, size and zoom boxes through the window's events, and the font list from the
// installed fonts.
#include <gtest/gtest.h>

#include <algorithm>

#include "window/WindowFixture.h"
#include "window/modFontEnum.h"

using automation::Variant;
using testsupport::PlainRtf;

namespace {

class FormatBoxes : public testsupport::WindowTest {
protected:
    // The text is set before the window is shown, so each test finds a target with characters to
    // format.
    FormatBoxes() { Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel"))); }
    // Types `text` over the whole text of a box that has the focus.
    void TypeOver(forms::ComboBox& box, const std::string& text) {
        // Typed text goes to the control with the focus, so the focus comes first; the selection
        // then makes the typing replace the old entry instead of adding to it.
        box.SetFocus();
        box.SetSelStart(0);
        box.SetSelLength(box.Text().size());
        form().TypeText(text);
    }
    void PressEnter() { form().PressKey(platform::vk::Return); }
    float TargetSize() { return Target().Characters().Item(1).Format().Size(); }
};

// The size applied with Enter is rounded; leaving the box then applies the text as typed,
// which the format change made meanwhile must not have overwritten.
TEST_F(FormatBoxes, ATypedSizeIsAppliedWithEnterAndAgainWhenTheBoxIsLeft) {
    // Enter turns 10.5 into 10 and moves the focus to the target, and leaving the box then applies
    // the 10.5 still shown. A size of 2 is accepted, while 1, 0 and text that is no number change
    // nothing and the box returns to 12.
    const struct {
        const char* typed;
        float afterEnter;  // before the box loses the focus
        float afterLeaving;
        const char* shown;
    } cases[] = {{"10.5", 10.0f, 10.5f, "10.5"}, {"2", 2.0f, 2.0f, "2"}, {"1", 12.0f, 12.0f, "12"},
                 {"0", 12.0f, 12.0f, "12"},      {"abc", 12.0f, 12.0f, "12"}};
    WhileShown([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            Target().Selection().SelectAll();
            // Each case starts from 12 points, so a rejected entry shows up as 12 and not as the
            // size left by the case before.
            Target().SelFormat().SetSize(12.0f);
            forms::ComboBox& size = form().cmboSize();
            TypeOver(size, c.typed);
            float seenBeforeLeaving = 0;
            size.OnLostFocus = [&, leave = size.OnLostFocus] {
                seenBeforeLeaving = TargetSize();
                leave();
            };
            PressEnter();
            EXPECT_EQ(seenBeforeLeaving, c.afterEnter);
            EXPECT_EQ(TargetSize(), c.afterLeaving);
            EXPECT_EQ(size.Text(), c.shown);
            EXPECT_TRUE(form().TargetSlot().HasFocus());
        }
    });
}

// The cases build on each other, as a rejected entry keeps the zoom in force. 9 leaves 100 and is
// not raised to 10. The last entry does not fit a 32-bit integer and leaves the 150 set just
// before it. Both boxes always get the same zoom.
TEST_F(FormatBoxes, ZoomStaysWithinTenAndFourHundredPercent) {
    const struct {
        const char* typed;
        bool enter;
        int32_t zoom;
        const char* shown;
    } cases[] = {{"9", true, 100, "100%"},   {"10", true, 10, "10%"},     {"400", true, 400, "400%"},
                 {"401", true, 400, "400%"}, {"150", false, 150, "150%"}, {"99999999999", false, 150, "150%"}};
    WhileShown([&] {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            TypeOver(form().cmboZoom(), c.typed);
            if (c.enter) {
                PressEnter();
            } else {
                // Without Enter, moving the focus away is what applies the entry.
                form().TargetText().SetFocus();
            }
            EXPECT_EQ(Source().Zoom(), c.zoom);
            EXPECT_EQ(Target().Zoom(), c.zoom);
            EXPECT_EQ(form().cmboZoom().Text(), c.shown);
        }
        const int index = 7;
        // Guards the fixed index: should the order of the list change, the test stops here instead
        // of choosing another zoom.
        ASSERT_EQ(form().cmboZoom().List(index), "200%");
        form().cmboZoom().ChooseItem(index);
        EXPECT_EQ(Source().Zoom(), 200);
        EXPECT_EQ(Target().Zoom(), 200);
        EXPECT_TRUE(form().TargetSlot().HasFocus());
    });
}

TEST_F(FormatBoxes, AListedFontAppliesAtOnceAndAnUnlistedOneOnlyWhenTheBoxIsLeft) {
    WhileShown([&] {
        Target().Selection().SelectAll();
        forms::ComboBox& font = form().cmboFont();
        font.SetFocus();
        font.ChooseItem(1);
        EXPECT_EQ(font.Text(), "Courier New");
        EXPECT_EQ(Target().Characters().Item(1).Format().Font().Name(), "Courier New");
        EXPECT_TRUE(form().TargetSlot().HasFocus());

        // This name is not in the list, so Enter merely moves the focus to the target, and the
        // lost-focus handler applies the font.
        TypeOver(font, "Made Up Sans");
        std::string seenBeforeLeaving;
        // The box's own handler is copied into `leave` before the assignment replaces it. The
        // wrapper notes the font first and then runs that handler, which separates the effect of
        // Enter from that of leaving.
        font.OnLostFocus = [&, leave = font.OnLostFocus] {
            seenBeforeLeaving = Target().Characters().Item(1).Format().Font().Name();
            leave();
        };
        PressEnter();
        EXPECT_EQ(seenBeforeLeaving, "Courier New") << "Enter applies only a listed name";
        EXPECT_EQ(Target().Characters().Item(1).Format().Font().Name(), "Made Up Sans");
        EXPECT_TRUE(form().TargetSlot().HasFocus());
    });
}

// On the machine's own fonts: fontconfig lists DejaVu Sans (installed by the set-up) once per
// character set it covers, and the font box once.
TEST_F(FormatBoxes, TheInstalledFontsFillTheFontBoxOnceEach) {
    // The font box is filled when the window loads, so the source of the fonts has to be switched
    // before the reload.
    headless().UseInstalledFonts();
    window::UnloadEditingWindow();
    window::LoadEditingWindow();
    // The raw enumeration keeps its repeats; more than one entry here is what makes the single
    // entry in the box below worth checking.
    const std::vector<std::string> enumerated = window::EnumerateFonts();
    EXPECT_GT(std::count(enumerated.begin(), enumerated.end(), "DejaVu Sans"), 1);
    forms::ComboBox& font = form().cmboFont();
    int listed = 0;
    for (int i = 0; i < font.ListCount(); ++i) {
        listed += font.List(i) == "DejaVu Sans" ? 1 : 0;
        // Comparing neighbours is enough to find duplicates because the list is sorted, which puts
        // equal names side by side.
        if (i > 0) {
            EXPECT_NE(font.List(i), font.List(i - 1));
        }
    }
    EXPECT_EQ(listed, 1);
    EXPECT_TRUE(form().IsFontInList("DejaVu Sans"));
    EXPECT_TRUE(Call(*editor, "IsFontAvailable", {Variant(std::string("DejaVu Sans"))}).ToBool());
    EXPECT_FALSE(Call(*editor, "IsFontAvailable", {Variant(std::string("Pelorin Made Up Grotesk"))}).ToBool());
    // The lookup compares case exactly, so a lower-case spelling of an installed font is not
    // found.
    EXPECT_FALSE(Call(*editor, "IsFontAvailable", {Variant(std::string("dejavu sans"))}).ToBool());
}

TEST_F(FormatBoxes, DuplicatesGoButNamesDifferingInCaseStayAndPrinterFontsJoin) {
    // The first list holds the screen fonts and the second the printer's; passing the second is
    // what makes a printer available.
    headless().SetFonts({{"Arial", 0, platform::font_kind::TrueType},
                         {"Arial", 1, platform::font_kind::TrueType},
                         {"arial", 1, platform::font_kind::TrueType},
                         {"Zapf", 0, platform::font_kind::Vector},
                         {"Terminal", 0, platform::font_kind::Raster}},
                        std::vector<platform::FontFace>{{"Courier", 0, platform::font_kind::Device},
                                                        {"Arial", 0, platform::font_kind::Device}});
    window::UnloadEditingWindow();
    window::LoadEditingWindow();
    EXPECT_TRUE(window::PrinterAvailable());
    // Six of the seven faces are enumerated, repeats included; the raster font Terminal is the one
    // that does not reach the list.
    EXPECT_EQ(window::EnumerateFonts().size(), 6u);
    // Three entries of Arial shrink to one, while arial counts as a name of its own. The order
    // ignores case, or arial would come after Zapf.
    EXPECT_EQ(form().FontNames(), (std::vector<std::string>{"Arial", "arial", "Courier", "Zapf"}));
    EXPECT_FALSE(form().IsFontInList("ARIAL"));
}

}  // namespace
