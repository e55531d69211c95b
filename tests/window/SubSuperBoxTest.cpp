// The superscript/subscript dialog, shown by the formatting toolbar: its controls and captions,
// the cascade between text, check boxes and spin button, the offset box's key filter, OK and
// Cancel.
#include <gtest/gtest.h>

#include <functional>

#include "component/modMessages.h"
#include "forms/Desktop.h"
#include "window/WindowFixture.h"
#include "window/frmSubSuperBox.h"

using automation::Variant;
using forms::CheckValue;
using testsupport::PlainRtf;

namespace {

namespace vk = platform::vk;

// Opens the superscript and subscript dialog from the toolbar of the shown editing window and
// checks how its controls follow one another and what reaches the target. The tests hand
// WithDialog a starting offset and the steps to run in the dialog. WithDialog nests two modal
// showings, the window's and the dialog's, and gives back the offset found in the target
// afterwards. Expect compares text, check boxes and spin button in one go, because they are four
// views of the same value.
class SubSuperBox : public testsupport::WindowTest {
protected:
    // Sets the target's offset, clicks "SubSuper" and runs `steps` inside the dialog's showing;
    // the steps end it (OK, Cancel or a key) or it is cancelled after them. Answers the offset
    // the target has afterwards.
    float WithDialog(float offset, const std::function<void(window::frmSubSuperBox&)>& steps) {
        float after = 0;
        Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
        WhileShown([&] {
            Target().Selection().SelectAll();
            Target().SelFormat().SetOffset(offset);
            // Queued before the click, because ClickButton comes back only after the dialog has
            // closed; the step then runs inside the dialog's own showing.
            headless().QueueModalStep([&] {
                auto* dialog = dynamic_cast<window::frmSubSuperBox*>(forms::Desktop::Instance().ActiveForm());
                // ASSERT_NE leaves only this lambda, which returns nothing as the macro requires;
                // WithDialog itself returns a float and could not hold it.
                ASSERT_NE(dialog, nullptr);
                steps(*dialog);
                if (dialog->Loaded()) dialog->butCancel().Click();
            });
            form().ToolsPP().ClickButton("SubSuper");
            EXPECT_TRUE(form().TargetSlot().HasFocus());
            // The offset was set on the whole word, so its first character can stand for the rest.
            after = Target().Characters().Item(1).Format().Offset();
        });
        return after;
    }
    static void Expect(window::frmSubSuperBox& d, const char* text, CheckValue super, CheckValue sub, int32_t spin) {
        EXPECT_EQ(d.txtOffset().Text(), text);
        EXPECT_EQ(d.chkSuper().Value(), super);
        EXPECT_EQ(d.chkSub().Value(), sub);
        EXPECT_EQ(d.spnOffset().Value(), spin);
    }
    static void TypeOver(window::frmSubSuperBox& d, const std::string& text) {
        d.txtOffset().SetFocus();
        // The old text is selected in full, so the typed characters replace it instead of being
        // added to it, and they pass the box's key filter on the way.
        d.txtOffset().SetSelStart(0);
        d.txtOffset().SetSelLength(d.txtOffset().Text().size());
        d.TypeText(text);
    }
};

TEST_F(SubSuperBox, HasItsControlsAndTheCaptionsOfTheLanguage) {
    component::LoadLanguage(component::LANG_GERMAN);
    WithDialog(0, [](window::frmSubSuperBox& d) {
        EXPECT_EQ(d.Width(), 4050);
        EXPECT_EQ(d.Height(), 1830);
        EXPECT_EQ(d.BorderStyle(), forms::BorderStyle::FixedDialog);
        EXPECT_FALSE(d.ShowInTaskbar());
        EXPECT_EQ(d.Caption(), component::Message(2));
        EXPECT_EQ(d.chkSuper().Caption(), component::Message(3));
        EXPECT_EQ(d.chkSub().Caption(), component::Message(4));
        EXPECT_EQ(d.lblOffset().Caption(), component::Message(5));
        EXPECT_EQ(d.butOK().Caption(), component::Message(6));
        EXPECT_EQ(d.butCancel().Caption(), component::Message(7));
        EXPECT_EQ(d.txtOffset().Left(), 1560);
        EXPECT_EQ(d.spnOffset().Min(), -100);
        EXPECT_EQ(d.spnOffset().Max(), 100);
        EXPECT_TRUE(d.butOK().Default());
        EXPECT_TRUE(d.butCancel().Cancel());
    });
    // Makes sure German was really loaded; otherwise the comparisons above would also hold with
    // English captions.
    EXPECT_NE(component::Message(3), "Superscript");
}

TEST_F(SubSuperBox, TheControlsCascadeIntoOneAnother) {
    // The sign decides the check boxes: above 0 is Superscript, below 0 is Subscript, and 0 is
    // neither. Checking a box puts in 30 or -25 whatever stood there before, and unchecking it
    // gives 0.
    const struct {
        const char* name;
        float offset;
        std::function<void(window::frmSubSuperBox&)> act;
        const char* text;
        CheckValue super, sub;
        int32_t spin;
    } cases[] = {
        {"0, Superscript checked", 0, [](auto& d) { d.chkSuper().Click(); }, "30", CheckValue::Checked, CheckValue::Unchecked, 30},
        {"30, Subscript checked", 30, [](auto& d) { d.chkSub().Click(); }, "-25", CheckValue::Unchecked, CheckValue::Checked, -25},
        {"-40, Subscript unchecked", -40, [](auto& d) { d.chkSub().Click(); }, "0", CheckValue::Unchecked, CheckValue::Unchecked, 0},
        {"30, -40 and Tab", 30,
         [](auto& d) {
             TypeOver(d, "-40");
             // Tab takes the focus out of the box, and with that the typed text reaches the check
             // boxes and the spin button.
             d.PressKey(vk::Tab);
         },
         "-40", CheckValue::Unchecked, CheckValue::Checked, -40},
        {"six characters", 10,
         [](auto& d) {
             // The text is set directly and the focus does not move, so the update is called by
             // hand. Six characters give 0, not the limit of 100 that a typed 250 ends at.
             d.txtOffset().SetText("123456");
             d.UpdateControls();
         },
         "0", CheckValue::Unchecked, CheckValue::Unchecked, 0},
        {"33.3 shows 33", 33.3f, [](auto&) {}, "33", CheckValue::Checked, CheckValue::Unchecked, 33},
        {"spin beyond 100", 99,
         [](auto& d) {
             // The first step goes from 99 to 100, the second has to stay there.
             d.spnOffset().SpinUp();
             d.spnOffset().SpinUp();
         },
         "100", CheckValue::Checked, CheckValue::Unchecked, 100},
        {"spin beyond -100", -100, [](auto& d) { d.spnOffset().SpinDown(); }, "-100", CheckValue::Unchecked, CheckValue::Checked,
         -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WithDialog(c.offset, [&](window::frmSubSuperBox& d) {
            c.act(d);
            Expect(d, c.text, c.super, c.sub, c.spin);
        });
    }
}

TEST_F(SubSuperBox, OkAppliesTheSynchronisedOffsetAndCancelNothing) {
    EXPECT_EQ(WithDialog(0, [](auto& d) {
                  TypeOver(d, "250");
                  d.PressKey(vk::Return);  // the default button, after the text is brought into line
              }),
              100.0f);
    // OK writes the value shown, not the one the dialog was opened with: 33.3 shows as 33 and
    // comes back as 33 although nothing was touched.
    EXPECT_EQ(WithDialog(33.3f, [](auto& d) { d.butOK().Click(); }), 33.0f);
    EXPECT_EQ(WithDialog(-40, [](auto& d) {
                  d.chkSuper().Click();
                  d.butCancel().Click();
              }),
              -40.0f);
}

TEST_F(SubSuperBox, TheOffsetBoxTakesDigitsMinusAndBackspaceOnly) {
    WithDialog(0, [](auto& d) {
        // The letter and the point are dropped, while the minus is taken even after the digits:
        // the filter looks at the character, not at its place.
        TypeOver(d, "1a.2-");
        EXPECT_EQ(d.txtOffset().Text(), "12-");
        d.PressKey(vk::Back);
        EXPECT_EQ(d.txtOffset().Text(), "12");
    });
}

// Esc cancels whichever control has the focus, the offset box with its key filter included.
TEST_F(SubSuperBox, EscCancelsFromEveryControl) {
    for (const char* control : {"txtOffset", "chkSuper", "butOK", "spnOffset"}) {
        SCOPED_TRACE(control);
        bool closedByEsc = false;
        const float after = WithDialog(-40, [&](window::frmSubSuperBox& d) {
            d.chkSuper().Click();  // a change that Esc must throw away
            d.Get(control).SetFocus();
            d.PressKey(vk::Escape);
            // Noted before WithDialog's own Cancel can run, which would give the same offset and
            // hide an Esc that did nothing.
            closedByEsc = !d.Loaded();
        });
        EXPECT_TRUE(closedByEsc);
        EXPECT_EQ(after, -40.0f);
    }
}

}  // namespace
