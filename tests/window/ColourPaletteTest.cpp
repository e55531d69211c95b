// The colour palette and the display colours through the window's events: the patches the
// colour count shows, the palette's geometry and drawing, picking with strict edges, and the
// display colour buttons.
#include <gtest/gtest.h>

#include "forms/Forms.h"
#include "window/ColourPalette.h"
#include "window/WindowFixture.h"

using automation::Variant;
using testsupport::PlainRtf;

namespace {

// Colours hold red in the low byte and blue in the third, so \red255 in an RTF colour table equals
// 0x0000FF.
constexpr uint32_t kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;

class ColourPalette : public testsupport::WindowTest {
protected:
    // Goes through the editor's automation method, with the id as a byte and the colour as a
    // signed 32-bit value, so the tests fill the table the way a calling program does.
    void SetColour(int id, uint32_t colour) {
        Call(*editor, "SetColour", {Variant(static_cast<uint8_t>(id)), Variant(static_cast<int32_t>(colour))});
    }
    forms::Shape& Patch(int i) { return form().Get<forms::Shape>("ColourPatch", i); }
    int VisiblePatches() {
        int visible = 0;
        for (int i = 0; i < window::kPalettePatches; ++i) visible += Patch(i).Visible() ? 1 : 0;
        return visible;
    }
    // The lines the picture box has recorded since it was last cleared; the tests compare them
    // instead of pixels.
    const std::vector<forms::DrawnLine>& Drawing() { return form().PicColours().Drawing(); }
};

// The id of the last SetColour call sets the count, not the highest id: after 0 to 7 and then 3,
// four patches show. The cases share one editor and the table keeps its colours between them, so
// "none" has to come first.
TEST_F(ColourPalette, ShowsThePatchesOfTheColourCount) {
    const struct {
        const char* name;
        std::vector<int> ids;  // SetColour calls in order
        int visible;
    } cases[] = {{"none", {}, 0}, {"first row", {0, 1, 2, 3, 4, 5, 6, 7}, 8}, {"last call 3", {0, 1, 2, 3, 4, 5, 6, 7, 3}, 4},
                 {"all", {15}, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id : c.ids) SetColour(id, 0x101010u * static_cast<uint32_t>(id));
        WhileShown([&] {
            // The button toggles the palette, so this click opens it only if the palette is closed
            // at the start of each showing.
            form().ToolsPP().ClickButton("Colour");
            EXPECT_TRUE(form().PicColours().Visible());
            EXPECT_EQ(VisiblePatches(), c.visible);
            // "all" sets colour 15 alone, which shows sixteen patches but gives the other fifteen
            // no colour to compare; the fills are therefore checked for the other cases only.
            for (int i = 0; i < c.visible && c.name != std::string("all"); ++i) {
                EXPECT_EQ(Patch(i).FillColor(), 0x101010u * static_cast<uint32_t>(i));
            }
        });
    }
}

TEST_F(ColourPalette, LaysOutPatchesGrooveAndFrameInPixels) {
    // Different ratios across and down make a mix-up of the axes visible. The window is reloaded
    // afterwards so that its layout is worked out with the new ratio.
    headless().SetTwipsPerPixel(12, 20);
    window::UnloadEditingWindow();
    window::LoadEditingWindow();
    forms::PictureBox& palette = form().PicColours();
    EXPECT_EQ(palette.Width(), 158 * 12);
    EXPECT_EQ(palette.Height(), 55 * 20);
    // These four are the corners of the grid of two rows of eight. Patch 15 is in column 7 of the
    // second row: left (18 * 7 + 9) * 12 = 1620 twips, top 33 * 20 = 660.
    for (int i : {0, 7, 8, 15}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Patch(i).Left(), (18 * (i % 8) + 9) * 12);
        EXPECT_EQ(Patch(i).Top(), (i < 8 ? 9 : 33) * 20);
        // The patch size stays 180 twips at any ratio, while the positions scale with it. That is
        // 12 pixels at 15 twips per pixel, but 15 across and 9 down here.
        EXPECT_EQ(Patch(i).Width(), 180);
        EXPECT_EQ(Patch(i).Height(), 180);
    }
    // The groove runs from the left edge of the first column to pixel 147, the right edge of the
    // last one at 15 twips per pixel (135 + 12). Its height of 27 is midway between the bottom of
    // the first row at 21 and the top of the second at 33.
    auto& groove = form().Get<forms::Line>("Divline", 1);
    EXPECT_EQ(groove.X1(), 9 * 12);
    EXPECT_EQ(groove.X2(), 147 * 12);
    EXPECT_EQ(groove.Y1(), 27 * 20);
    EXPECT_EQ(form().Get<forms::Line>("Divline", 0).BorderColor(), forms::system_colour::ButtonShadow);
    auto& right = form().Get<forms::Line>("Border", 1);
    // The frame is set in by a fixed 15 twips and not by one pixel of the current ratio: 1896 - 15
    // = 1881 across, 1100 - 15 = 1085 down.
    EXPECT_EQ(right.X1(), 158 * 12 - 15);
    EXPECT_EQ(right.Y2(), 55 * 20 - 15);
    EXPECT_EQ(right.BorderColor(), forms::system_colour::ThreeDDarkShadow);
    EXPECT_EQ(form().Get<forms::Line>("Border", 3).BorderColor(), forms::system_colour::ThreeDLight);
}

TEST_F(ColourPalette, FramesTheCurrentColourAndDrawsNoFrameForAColourNotInTheTable) {
    // Ten greys fill the table, none of them red; the next call then overwrites entry 9, so red
    // has exactly one match.
    for (uint32_t id = 0; id < 10; ++id) SetColour(static_cast<int>(id), 0x010101u * (id + 1));
    SetColour(9, kRed);
    // \cf1 takes the first entry after the empty one in the colour table, pure red, which is found
    // again as id 9.
    Put(*editor, "TargetRTF", Variant("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 rot}"));
    WhileShown([&] {
        EXPECT_EQ(form().Palette().GetCurrentColourID(), 9);
        form().ToolsPP().ClickButton("Colour");
        // Patch 9: second row, column 1 (left 27, top 33, 12 pixels square).
        const std::vector<forms::DrawnLine> expected = {
            {24, 30, 41, 30, forms::system_colour::ButtonShadow, forms::ScaleMode::Pixels},
            {24, 30, 24, 47, forms::system_colour::ButtonShadow, forms::ScaleMode::Pixels},
            {42, 30, 42, 48, forms::system_colour::ThreeDHighlight, forms::ScaleMode::Pixels},
            {24, 48, 42, 48, forms::system_colour::ThreeDHighlight, forms::ScaleMode::Pixels}};
        // The frame lies three pixels outside the patch: 27 - 3 = 24 and 33 - 3 = 30 at the top
        // left, 27 + 12 + 3 = 42 and 33 + 12 + 3 = 48 at the bottom right. The assertion stops the
        // lambda on a wrong count, before the loop indexes lines that do not exist.
        ASSERT_EQ(Drawing().size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(Drawing()[i].x1, expected[i].x1);
            EXPECT_EQ(Drawing()[i].y1, expected[i].y1);
            EXPECT_EQ(Drawing()[i].x2, expected[i].x2);
            EXPECT_EQ(Drawing()[i].y2, expected[i].y2);
            EXPECT_EQ(Drawing()[i].colour, expected[i].colour);
            EXPECT_EQ(Drawing()[i].scale, forms::ScaleMode::Pixels);
        }
        EXPECT_EQ(form().PicColours().ScaleMode(), forms::ScaleMode::Twips) << "the scale is restored";
        const forms::ToolbarButton& colour = form().ToolsPP().Button("Colour");
        // The colour block moves with the button: six pixels in while it is pressed, five once it
        // is released, at 15 twips per pixel.
        EXPECT_EQ(form().ColBlock().Left(), colour.Left() + 6 * 15);
        EXPECT_EQ(form().ColBlock().Top(), colour.Top() + 17 * 15);
        // The drawing stays while the palette is closed, and goes at the next opening.
        form().ToolsPP().ClickButton("Colour");
        EXPECT_EQ(Drawing().size(), 4u);
        EXPECT_EQ(form().ColBlock().Left(), colour.Left() + 5 * 15);
        Target().Selection().SelectAll();
        // Green is not among the ten entries, so the lookup gives -1, and the next opening clears
        // the old frame without drawing another.
        Target().SelFormat().Colour().SetValue(kGreen);
        form().ToolsPP().ClickButton("Colour");
        EXPECT_EQ(form().Palette().GetCurrentColourID(), -1);
        EXPECT_TRUE(Drawing().empty());
    });
}

TEST_F(ColourPalette, APressInsideAPatchColoursTheTargetAndAPressOnAnEdgeDoesNothing) {
    SetColour(0, kRed);
    // The last id is 1, so two patches are visible and patch 2 is hidden. The loop below also
    // presses in the middle of patch 2, where nothing may happen.
    SetColour(1, kBlue);
    Put(*editor, "SourceRTF", Variant(PlainRtf("Quelle")));
    Put(*editor, "TargetRTF", Variant(PlainRtf("Ziel")));
    WhileShown([&] {
        form().SourceText().SetFocus();
        Target().Selection().SelectAll();
        form().ToolsPP().ClickButton("Colour");
        forms::PictureBox& palette = form().PicColours();
        const double left = Patch(1).Left(), top = Patch(1).Top();
        // The bounds are exclusive on all four sides. Patch 1 starts at 405 twips and is 180 wide,
        // so 405 and 585 both miss while 406 hits.
        for (const auto& edge : {std::pair{left, top + 90}, std::pair{left + 180, top + 90}, std::pair{left + 90, top},
                                 std::pair{left + 90, top + 180}, std::pair{Patch(2).Left() + 90.0, top + 90}}) {
            palette.PressMouse(forms::MouseButton::Left, 0, edge.first, edge.second);
            EXPECT_TRUE(palette.Visible());
        }
        EXPECT_EQ(Target().Characters().Item(1).Format().Colour().Value(), 0u);
        // One twip inside the left and the bottom edge, the closest whole twips that still count.
        // The hit colours the selected target text, closes the palette and moves the focus to the
        // target.
        palette.PressMouse(forms::MouseButton::Left, 0, left + 1, top + 179);
        EXPECT_FALSE(palette.Visible());
        EXPECT_EQ(Target().Characters().Item(1).Format().Colour().Value(), kBlue);
        EXPECT_EQ(form().ColBlock().BackColor(), kBlue);
        EXPECT_TRUE(form().TargetSlot().HasFocus()) << "the colour goes to the target whichever box was active";
        EXPECT_EQ(Source().Characters().Item(1).Format().Colour().Value(), 0u);
    });
}

TEST_F(ColourPalette, DisplayColourButtonsKeepOnePressedAndColourBothBoxes) {
    Put(*editor, "AutoColour", Variant(int32_t{0x00CCEEFF}));
    WhileShown([&] {
        EXPECT_EQ(form().TargetText().BackColour(), 0x00CCEEFFu) << "activation applied the automatic colour";
        form().butBackCol(3).Click();
        // Button 0 stands for the automatic colour. The loop checks that choosing one button
        // releases the other three.
        for (int i = 0; i < 4; ++i) EXPECT_EQ(form().butBackCol(i).Value(), i == 3) << i;
        EXPECT_EQ(form().SourceText().BackColour(), 0x909090u);
        EXPECT_EQ(form().TargetText().BackColour(), 0x909090u);
        // Wiping the source's background by hand makes the second click observable; without it the
        // old grey would pass the check even if nothing had been applied.
        form().SourceText().SetBackColour(0);
        form().butBackCol(3).Click();  // already pressed: stays pressed, colour applied again
        EXPECT_TRUE(form().butBackCol(3).Value());
        EXPECT_EQ(form().SourceText().BackColour(), 0x909090u);
        // A new automatic colour reaches the boxes only with the next application.
        form().butBackCol(0).Click();
        // Storing the property leaves the boxes alone. Setting TargetRTF applies the colours
        // again, and with button 0 pressed that picks up the new value.
        Put(*editor, "AutoColour", Variant(int32_t{0x00112233}));
        EXPECT_EQ(form().TargetText().BackColour(), 0x00CCEEFFu);
        Put(*editor, "TargetRTF", Variant(PlainRtf("Neu")));
        EXPECT_EQ(form().TargetText().BackColour(), 0x00112233u);
    });
}

}  // namespace
