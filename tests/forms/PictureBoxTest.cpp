// Picture boxes: the recorded drawing, scale modes and their conversions, mouse input in scale
// units, Resize, AutoRedraw and alignment to the form's edge.
#include <gtest/gtest.h>

#include "FormsTestSupport.h"
#include "forms/Forms.h"

namespace forms {
namespace {

using testing::ErrorNumberOf;

// Drives one borderless picture box on a form under the headless platform and checks what it
// records, converts and raises. The fixture builds the box for each test at 2370 by 825 twips,
// which is 158 by 55 pixels at 15 twips a pixel. Tests change its mode, border, focus or place and
// then read getters, the recorded lines or handlers that write to locals. Several expected figures
// rest on that starting size, so they change with the constructor.
class PictureBoxTest : public testing::HeadlessTest {
protected:
    PictureBoxTest() {
        box_ = &form_.Add<PictureBox>("PicColours");
        box_->SetBorderStyle(ControlBorder::None);
        box_->Move(120, 4200, 158 * 15, 55 * 15);
    }
    Form form_{"frmTest"};
    PictureBox* box_;
};

TEST_F(PictureBoxTest, RecordsLinesInTheScaleUnitsTheyWereDrawnIn) {
    box_->DrawLine(0, 0, 2355, 0, system_colour::ThreeDLight);
    {
        // The scope object puts the previous mode back when it is destroyed, so the braces decide
        // where pixels end. The line keeps its own mode, and its 6 and 23 are stored unconverted.
        ScaleModeScope pixels(*box_, ScaleMode::Pixels);
        EXPECT_EQ(box_->ScaleMode(), ScaleMode::Pixels);
        box_->DrawLine(6, 6, 23, 6, system_colour::ButtonShadow);
    }
    EXPECT_EQ(box_->ScaleMode(), ScaleMode::Twips);
    ASSERT_EQ(box_->Drawing().size(), 2u);
    const DrawnLine& second = box_->Drawing()[1];
    EXPECT_EQ(second.scale, ScaleMode::Pixels);
    EXPECT_EQ(second.x1, 6);
    EXPECT_EQ(second.x2, 23);
    EXPECT_EQ(second.colour, system_colour::ButtonShadow);
    EXPECT_EQ(box_->Drawing()[0].scale, ScaleMode::Twips);

    box_->Cls();
    EXPECT_TRUE(box_->Drawing().empty());
    // A refused colour must be turned down before anything is recorded, hence the second look at
    // the empty list.
    EXPECT_EQ(ErrorNumberOf([&] { box_->DrawLine(0, 0, 1, 1, 0x7F000000u); }), 380);
    EXPECT_TRUE(box_->Drawing().empty());
}

TEST_F(PictureBoxTest, ScaleSizeFollowsTheModeAndTheBorder) {
    struct Case {
        ControlBorder border;
        ScaleMode mode;
        int twipsPerPixel;
        double scaleWidth, scaleHeight;
    };
    // The single border takes four pixels off each dimension: 158 - 4 = 154 pixels, or 2370 - 60 =
    // 2310 twips. At 12 twips a pixel the width is 2370 / 12 = 197.5, so scale sizes keep their
    // fractions.
    const Case cases[] = {
        {ControlBorder::None, ScaleMode::Twips, 15, 2370, 825},
        {ControlBorder::None, ScaleMode::Pixels, 15, 158, 55},
        {ControlBorder::FixedSingle, ScaleMode::Pixels, 15, 154, 51},
        {ControlBorder::FixedSingle, ScaleMode::Twips, 15, 2310, 765},
        {ControlBorder::None, ScaleMode::Pixels, 12, 197.5, 68.75},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        headless().SetTwipsPerPixel(c.twipsPerPixel, c.twipsPerPixel);
        box_->SetBorderStyle(c.border);
        box_->SetScaleMode(c.mode);
        EXPECT_DOUBLE_EQ(box_->ScaleWidth(), c.scaleWidth);
        EXPECT_DOUBLE_EQ(box_->ScaleHeight(), c.scaleHeight);
    }
    // Unequal factors expose swapped axes: 180 twips are 12 pixels across but 15 down.
    headless().SetTwipsPerPixel(15, 12);
    box_->SetScaleMode(ScaleMode::Pixels);
    EXPECT_DOUBLE_EQ(box_->ToTwipsX(10), 150);
    EXPECT_DOUBLE_EQ(box_->ToTwipsY(10), 120);
    EXPECT_DOUBLE_EQ(box_->ToScaleX(180), 12);
    EXPECT_DOUBLE_EQ(box_->ToScaleY(180), 15);
}

TEST_F(PictureBoxTest, MouseDownComesInScaleUnitsAfterTheBoxTakesTheFocus) {
    auto& other = form_.Add<TextBox>("txtOther");
    std::vector<std::string> events;
    box_->OnGotFocus = [&] { events.push_back("GotFocus"); };
    box_->OnMouseDown = [&](MouseButton button, int16_t shift, double x, double y) {
        events.push_back("MouseDown " + std::to_string(static_cast<int>(button)) + " " + std::to_string(shift) + " " +
                         std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y)));
    };
    box_->OnClick = [&] { events.push_back("Click"); };
    form_.Show();
    // The focus has to be elsewhere before the press, or the box would have no focus to gain;
    // clearing the log then drops whatever the set-up raised.
    other.SetFocus();
    events.clear();
    box_->PressMouse(MouseButton::Left, modifier::Shift, 15, 10);
    box_->ReleaseMouse(MouseButton::Left, modifier::Shift, 15, 10);
    box_->SetEnabled(false);
    // A press on the disabled box must add nothing to the log.
    box_->PressMouse(MouseButton::Left, 0, 1, 1);
    EXPECT_EQ(events, (std::vector<std::string>{"GotFocus", "MouseDown 1 1 15,10", "Click"}));
}

TEST_F(PictureBoxTest, ResizeOnSizeChangesOnly) {
    int resizes = 0;
    box_->OnResize = [&] { ++resizes; };
    box_->SetLeft(500);
    box_->Move(500, 4200, 158 * 15, 55 * 15);
    EXPECT_EQ(resizes, 0);
    box_->SetWidth(100);
    // The width is already 100, so only the height changes here; together with SetWidth that makes
    // two events.
    box_->Move(0, 0, 100, 200);
    EXPECT_EQ(resizes, 2);
}

TEST_F(PictureBoxTest, DrawingSurvivesHidingOnlyWithAutoRedraw) {
    box_->SetAutoRedraw(true);
    box_->DrawLine(0, 0, 10, 10, 0);
    box_->SetVisible(false);
    box_->SetVisible(true);
    EXPECT_EQ(box_->Drawing().size(), 1u);
    // With AutoRedraw off, hiding drops even the line that was drawn while it was on.
    box_->SetAutoRedraw(false);
    box_->SetVisible(false);
    EXPECT_TRUE(box_->Drawing().empty());
}

TEST_F(PictureBoxTest, BottomAlignedBoxSpansTheFormAndFollowsItsSize) {
    auto& holder = form_.Add<PictureBox>("BottomHolder");
    holder.SetHeight(270);
    holder.SetAlign(Align::Bottom);
    form_.SetClientSize(9450, 6210);
    EXPECT_EQ(holder.Left(), 0);
    EXPECT_EQ(holder.Top(), 6210 - 270);
    EXPECT_EQ(holder.Width(), 9450);
    form_.SetClientSize(6000, 4000);
    EXPECT_EQ(holder.Top(), 4000 - 270);
    EXPECT_EQ(holder.Width(), 6000);
    // A new height must move the top as well, from 3730 to 3700, without the form being resized.
    holder.SetHeight(300);
    EXPECT_EQ(holder.Top(), 4000 - 300);
}

}  // namespace
}  // namespace forms
