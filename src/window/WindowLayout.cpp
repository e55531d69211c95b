// The resize layout.
#include "window/WindowLayout.h"

#include "automation/Conversions.h"
#include "window/frmVADirazo.h"

namespace window {

using forms::Twips;

namespace {

// A half goes to the even neighbour: 2324.5 gives 2324 and 2325.5 gives 2326.
Twips Rounded(double twips) { return static_cast<Twips>(automation::RoundHalfEven(twips)); }

// The comparison is strict, so an inner width of exactly 15420 still gives two rows. At 16000 the
// formatting toolbar takes the remaining 9055. At 8000 the rows are stacked, and the formatting
// toolbar keeps its minimum of 8475 and runs past the right edge.
void LayOutToolbars(frmVADirazo& form) {
    const Twips inner = form.ScaleWidth();
    forms::Toolbar& corvane = form.ToolsCorvane();
    forms::Toolbar& formatting = form.ToolsPP();
    if (inner > layout::kOneRowInnerWidth) {
        corvane.SetWidth(layout::kCorvaneToolbarWidth);
        formatting.SetTop(0);
        formatting.SetLeft(corvane.Width());
        formatting.SetWidth(inner - corvane.Width());
    } else {
        corvane.SetWidth(std::max(inner, layout::kCorvaneToolbarWidth));
        formatting.SetWidth(std::max(inner, layout::kFormattingToolbarMinimumWidth));
        formatting.SetTop(corvane.Top() + corvane.Height());
        formatting.SetLeft(0);
    }
}

// Reads the formatting toolbar's position, so it must run after LayOutToolbars. A palette that
// would cross the right edge is moved left until it ends there.
void PlacePalette(frmVADirazo& form) {
    forms::ToolbarButton& colour = form.ToolsPP().Button("Colour");
    forms::PictureBox& palette = form.PicColours();
    palette.SetLeft(form.ToolsPP().Left() + colour.Left());
    palette.SetTop(form.ToolsPP().Top() + colour.Top() + colour.Height() + layout::kPaletteGap);
    if (palette.Left() + palette.Width() > form.ScaleWidth()) palette.SetLeft(form.ScaleWidth() - palette.Width());
}

// Three margins are taken off the height: above the source, between the boxes and below the
// target. With the toolbars ending at 800 and the strip starting at 5600, each box gets (4800 -
// 150) / 2 = 2325. The source then covers 850 to 3175 and the target 3225 to 5550, which leaves 50
// above the strip.
void LayOutBoxes(frmVADirazo& form) {
    const Twips inner = form.ScaleWidth();
    const Twips toolbarsBottom = form.ToolsPP().Top() + form.ToolsPP().Height();
    const Twips stripTop = form.ScaleHeight() - form.BottomHolder().Height();
    // A window too small to hold both boxes gives them no height rather than a negative one.
    const Twips boxHeight = std::max<Twips>(0, Rounded((stripTop - toolbarsBottom - 3 * layout::kBoxMargin) / 2.0));
    forms::HostedControl& source = form.SourceSlot();
    forms::HostedControl& target = form.TargetSlot();
    for (forms::HostedControl* box : {&source, &target}) {
        box->SetLeft(layout::kBoxMargin);
        box->SetWidth(std::max<Twips>(0, inner - 2 * layout::kBoxMargin));
    }
    source.SetTop(toolbarsBottom + layout::kBoxMargin);
    source.SetHeight(boxHeight);
    target.SetTop(source.Top() + source.Height() + layout::kBoxMargin);
    target.SetHeight(boxHeight);
}

}  // namespace

// The position is the button's own plus the offsets. Unlike PlacePalette, it does not add the
// toolbar's Left and Top.
void PlaceColourBar(frmVADirazo& form, int offsetPixels) {
    forms::ToolbarButton& colour = form.ToolsPP().Button("Colour");
    forms::Frame& bar = form.ColBlock();
    bar.SetLeft(colour.Left() + forms::PixelsToTwipsX(layout::kColourBarLeftPixels + offsetPixels));
    bar.SetTop(colour.Top() + forms::PixelsToTwipsX(layout::kColourBarTopPixels + offsetPixels));
}

// The minimum size is applied before anything is measured. The toolbars go next because the bar,
// the palette and the boxes all take their places from them. HidePalettes has already placed the
// bar, but from the old toolbar layout, so it is placed again here.
void LayOutWindow(frmVADirazo& form) {
    form.HidePalettes("All", "");
    if (form.Width() < layout::kMinimumOuterWidth) form.SetWidth(layout::kMinimumOuterWidth);
    if (form.Height() < layout::kMinimumOuterHeight) form.SetHeight(layout::kMinimumOuterHeight);
    LayOutToolbars(form);
    PlaceColourBar(form, 0);
    form.ColBlock().SetWidth(forms::PixelsToTwipsX(layout::kColourBarWidthPixels));
    form.ColBlock().SetHeight(forms::PixelsToTwipsY(layout::kColourBarHeightPixels));
    PlacePalette(form);
    LayOutBoxes(form);
}

}  // namespace window
