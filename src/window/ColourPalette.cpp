// The colour palette: layout, colours, opening and picking.
#include "window/ColourPalette.h"

#include "automation/Conversions.h"
#include "component/ComponentState.h"
#include "forms/Forms.h"
#include "rtfbox/RtfBox.h"
#include "window/WindowLayout.h"
#include "window/frmVADirazo.h"

namespace window {

namespace {

constexpr int kPatchesPerRow = 8;
// At 15 twips to the pixel a patch is 12 pixels wide, so the pitch of 18 leaves 6 pixels between
// neighbours.
constexpr forms::Twips kPatchSizeTwips = 180;
// Pixels.
constexpr int kPatchPitch = 18, kPatchInset = 9, kFirstRowTop = 9, kSecondRowTop = 33;
// The groove spans the patches exactly: the eighth starts at 18 * 7 + 9 = 135 and ends at 147. At
// 26 and 27 it lies between the first row, which ends at 21, and the second, which starts at 33.
constexpr int kGrooveLeft = 9, kGrooveRight = 147, kGrooveTop = 26;
// Half the space between two patches. A larger gap would run the frame into the neighbour's side
// of that space and closer to the groove.
constexpr int kSelectionFrameGap = 3;
// The frame's right and bottom edges stand this far inside the palette's inner size.
constexpr forms::Twips kFrameInsetTwips = 15;

namespace sys = forms::system_colour;

double Rounded(double value) { return automation::RoundHalfEven(value); }

}  // namespace

ColourPalette::ColourPalette(frmVADirazo& form) : form_(form) {}

// Patch n shows colourTable[n], so one index serves for the patch, the table entry and the result
// of GetCurrentColourID.
forms::Shape& ColourPalette::Patch(int index) { return form_.Get<forms::Shape>("ColourPatch", index); }

void ColourPalette::LayOut() {
    for (int i = 0; i < kPalettePatches; ++i) {
        // Patch 10 falls in column 2 of the second row, at 18 * 2 + 9 = 45 across and 33 down. The
        // two rows have room for 16 patches; an index of 16 or more would land on the second row
        // again.
        const int column = i % kPatchesPerRow;
        const int top = i < kPatchesPerRow ? kFirstRowTop : kSecondRowTop;
        Patch(i).Move(forms::PixelsToTwipsX(kPatchPitch * column + kPatchInset), forms::PixelsToTwipsY(top),
                      kPatchSizeTwips, kPatchSizeTwips);
    }
    // The groove: a shadow line over a light one.
    const struct {
        int index, y;
        forms::Colour colour;
    } grooves[] = {{0, kGrooveTop, sys::ButtonShadow}, {1, kGrooveTop + 1, sys::Window}};
    for (const auto& groove : grooves) {
        auto& line = form_.Get<forms::Line>("Divline", groove.index);
        line.SetPoints(forms::PixelsToTwipsX(kGrooveLeft), forms::PixelsToTwipsY(groove.y),
                       forms::PixelsToTwipsX(kGrooveRight), forms::PixelsToTwipsY(groove.y));
        line.SetBorderColor(groove.colour);
    }
    // The raised frame: light top and left edges, dark right and bottom edges (twips).
    forms::PictureBox& palette = form_.PicColours();
    // ScaleWidth is in the palette's current scale and is turned into twips first, so the frame
    // fits whichever scale is set. The inset keeps the line inside the visible area.
    const auto right = static_cast<forms::Twips>(Rounded(palette.ToTwipsX(palette.ScaleWidth()) - kFrameInsetTwips));
    const auto bottom = static_cast<forms::Twips>(Rounded(palette.ToTwipsY(palette.ScaleHeight()) - kFrameInsetTwips));
    const struct {
        int index;
        forms::Twips x1, y1, x2, y2;
        forms::Colour colour;
    } edges[] = {{0, 0, 0, right, 0, sys::ThreeDLight},
                 {1, right, 0, right, bottom, sys::ThreeDDarkShadow},
                 {2, right, bottom, 0, bottom, sys::ThreeDDarkShadow},
                 {3, 0, bottom, 0, 0, sys::ThreeDLight}};
    for (const auto& edge : edges) {
        auto& line = form_.Get<forms::Line>("Border", edge.index);
        line.SetPoints(edge.x1, edge.y1, edge.x2, edge.y2);
        line.SetBorderColor(edge.colour);
    }
}

void ColourPalette::AssignColourPatches() {
    const component::ComponentState& state = component::State();
    // The count must not exceed the number of patches. Patches beyond it keep their old fill, and
    // ShowColours hides them.
    for (int n = 0; n < state.colourCount; ++n) Patch(n).SetFillColor(state.colourTable[n]);
}

// Looks for an exact match and takes the first of equal entries. Returns -1 when the active box's
// colour is not in the table.
int16_t ColourPalette::GetCurrentColourID() {
    const uint32_t current = form_.ActiveBox().Editor().SelFormat().Colour().Value();
    const component::ComponentState& state = component::State();
    for (int n = 0; n < state.colourCount; ++n) {
        if (state.colourTable[n] == current) return static_cast<int16_t>(n);
    }
    return -1;
}

void ColourPalette::ShowColours() {
    AssignColourPatches();
    form_.ToolsPP().Button("Colour").SetValue(forms::ButtonValue::Pressed);
    PlaceColourBar(form_, 1);
    forms::PictureBox& palette = form_.PicColours();
    palette.SetVisible(true);
    palette.ZOrder(forms::ZOrderPosition::BringToFront);
    // Holds the pixel scale until the method returns. DrawSelectionFrame depends on it, because
    // its gap of 3 is added to coordinates in the palette's current scale.
    const forms::ScaleModeScope pixels(palette, forms::ScaleMode::Pixels);
    const int16_t current = GetCurrentColourID();
    const int count = component::State().colourCount;
    for (int i = 0; i < kPalettePatches; ++i) Patch(i).SetVisible(i < count);
    // Wipes the frame of the last opening, which would otherwise stay beside the new one. For a
    // colour outside the table no frame is drawn.
    palette.Cls();
    if (current >= 0) DrawSelectionFrame(current);
}

void ColourPalette::DrawSelectionFrame(int index) {
    // In the palette's pixel scale: a shadow on the top and left, a highlight on the right and
    // bottom, three pixels outside the patch.
    forms::PictureBox& palette = form_.PicColours();
    const forms::Shape& patch = Patch(index);
    const double left = Rounded(palette.ToScaleX(patch.Left())), top = Rounded(palette.ToScaleY(patch.Top()));
    const double right = Rounded(left + palette.ToScaleX(patch.Width()));
    const double bottom = Rounded(top + palette.ToScaleY(patch.Height()));
    const double gap = kSelectionFrameGap;
    // For the first patch, 9 to 21 both ways, the frame runs from 6 to 24. The shadow lines stop
    // at 23, which leaves the top right and bottom left corners to the highlight.
    palette.DrawLine(left - gap, top - gap, right + gap - 1, top - gap, sys::ButtonShadow);
    palette.DrawLine(left - gap, top - gap, left - gap, bottom + gap - 1, sys::ButtonShadow);
    palette.DrawLine(right + gap, top - gap, right + gap, bottom + gap, sys::ThreeDHighlight);
    palette.DrawLine(left - gap, bottom + gap, right + gap, bottom + gap, sys::ThreeDHighlight);
}

// The patch edges are converted to the palette's current scale before they are compared with x and
// y, so the test does not rely on the pixel scale that ShowColours sets for a time.
void ColourPalette::MouseDown(forms::MouseButton, int16_t, double x, double y) {
    forms::PictureBox& palette = form_.PicColours();
    for (int i = 0; i < kPalettePatches; ++i) {
        forms::Shape& patch = Patch(i);
        const double left = palette.ToScaleX(patch.Left()), top = palette.ToScaleY(patch.Top());
        const double right = left + palette.ToScaleX(patch.Width()), bottom = top + palette.ToScaleY(patch.Height());
        // A hidden patch cannot be picked, and a click exactly on an edge counts as outside. When
        // no patch is hit, the palette stays open and nothing changes.
        if (!patch.Visible() || !(x > left && x < right && y > top && y < bottom)) continue;
        const uint32_t colour = forms::ResolveColour(patch.FillColor());
        // The colour goes to the target even when the source is the active box, whose colour the
        // palette's frame shows.
        rtfbox::RtfBox& target = form_.TargetText();
        target.Editor().SelFormat().Colour().SetValue(colour);
        form_.ColBlock().SetBackColor(colour);
        form_.HidePalettes("All", "");
        form_.FocusBox(target);
        // Once more after the focus rules ran, so the pick is the format at the target's caret
        // whatever the focus change did to it.
        target.Editor().SelFormat().Colour().SetValue(colour);
        return;
    }
}

}  // namespace window
