// The font, size and zoom boxes' events.
#include "window/FormatBoxes.h"

#include <algorithm>

#include "automation/Conversions.h"
#include "forms/ComboBox.h"
#include "rtfbox/RtfBox.h"
#include "window/frmVADirazo.h"
#include "window/modFontEnum.h"

namespace window {

namespace {

constexpr int16_t kEnter = 13;
// Sizes up to 1 point are not applied.
constexpr double kSmallestSizeNotApplied = 1.0;

// The number a box's text starts with ("150%" gives 150, "10.5" gives 10.5, letters give 0).
double NumberOf(const std::string& text) { return automation::LeadingNumber(text); }

// A size the box can take: above 1 point and within the box's own limit.
bool IsApplicableSize(double points) { return points > kSmallestSizeNotApplied && points <= rtfbox::kMaxSizePoints; }

// Both ends are allowed: 10 and 400 pass, 9 and 401 do not. Text without a leading number counts
// as 0 and is refused too.
bool IsApplicableZoom(double percent) { return percent >= kMinZoom && percent <= kMaxZoom; }

}  // namespace

FormatBoxes::FormatBoxes(frmVADirazo& form) : form_(form) {}

// The handlers keep this object's address or a reference to a box, so both must stay in place for
// as long as the events can fire.
void FormatBoxes::Wire() {
    forms::ComboBox& font = form_.cmboFont();
    font.OnGotFocus = [&font] { font.SetTag(font.Text()); };
    font.OnClick = [this] { ApplyFontFromList(); };
    font.OnKeyPress = [this](int16_t& key) {
        if (key == kEnter) ApplyFontFromList();
    };
    font.OnLostFocus = [this] { LeaveFontBox(); };

    forms::ComboBox& size = form_.cmboSize();
    // The tag holds the bare number, since LeaveSizeBox compares numbers and not spellings:
    // retyping 12 as 12.0 is no change.
    size.OnGotFocus = [&size] { size.SetTag(automation::NumberText(NumberOf(size.Text()))); };
    size.OnClick = [this] { ApplySize(); };
    size.OnKeyPress = [this](int16_t& key) {
        if (key == kEnter) ApplySize();
    };
    size.OnLostFocus = [this] { LeaveSizeBox(); };

    forms::ComboBox& zoom = form_.cmboZoom();
    zoom.OnGotFocus = [&zoom] { zoom.SetTag(automation::NumberText(NumberOf(zoom.Text()))); };
    const auto applyTypedZoom = [this] {
        ApplyZoom(automation::RoundHalfEven(NumberOf(form_.cmboZoom().Text())));
        FocusTarget();
    };
    zoom.OnClick = applyTypedZoom;
    zoom.OnKeyPress = [applyTypedZoom](int16_t& key) {
        if (key == kEnter) applyTypedZoom();
    };
    zoom.OnLostFocus = [this] { LeaveZoomBox(); };
}

// The qualifier is needed because the member of the same name hides the free function that fills
// the box.
void FormatBoxes::FillFontList() { fontNames_ = window::FillFontList(form_.cmboFont()); }

bool FormatBoxes::IsFontInList(const std::string& name) const {
    return std::find(fontNames_.begin(), fontNames_.end(), name) != fontNames_.end();
}

void FormatBoxes::FocusTarget() { form_.FocusBox(form_.TargetText()); }

// A name missing from the list leaves the format alone, yet the focus still moves to the target
// box.
void FormatBoxes::ApplyFontFromList() {
    const std::string name = form_.cmboFont().Text();
    if (IsFontInList(name)) form_.TargetText().Editor().SelFormat().Font().SetName(name);
    FocusTarget();
}

void FormatBoxes::LeaveFontBox() {
    forms::ComboBox& font = form_.cmboFont();
    // A name typed and left is applied whether installed or not.
    if (font.Text() != font.Tag()) form_.TargetText().Editor().SelFormat().Font().SetName(font.Text());
}

void FormatBoxes::ApplySize() {
    // Whole points here; leaving the box applies the text as typed.
    const double points = automation::RoundHalfEven(NumberOf(form_.cmboSize().Text()));
    // Rounding comes before the limit check, with halves going to the even number: 10.5 is applied
    // as 10 and 11.5 as 12.
    if (IsApplicableSize(points)) form_.TargetText().Editor().SelFormat().SetSize(static_cast<float>(points));
    FocusTarget();
}

void FormatBoxes::LeaveSizeBox() {
    forms::ComboBox& size = form_.cmboSize();
    rtfbox::Format format = form_.TargetText().Editor().SelFormat();
    const double points = NumberOf(size.Text());
    // Typing letters over 12 gives 0, which differs from the tag but fails the limit, so the size
    // stays. A typed 10.5 is applied unrounded.
    if (points != NumberOf(size.Tag()) && IsApplicableSize(points)) format.SetSize(static_cast<float>(points));
    // Read after the possible change, so a refused entry is replaced by the size the format
    // reports.
    size.SetText(automation::SingleText(format.Size()));
}

// The range is checked before the cast, so the value fits an int32_t, and as callers round first
// the cast drops no fraction.
void FormatBoxes::ApplyZoom(double percent) {
    if (!IsApplicableZoom(percent)) return;
    const auto whole = static_cast<int32_t>(percent);
    form_.SourceText().Editor().SetZoom(whole);
    form_.TargetText().Editor().SetZoom(whole);
}

void FormatBoxes::LeaveZoomBox() {
    forms::ComboBox& zoom = form_.cmboZoom();
    const double percent = automation::RoundHalfEven(NumberOf(zoom.Text()));
    if (percent != NumberOf(zoom.Tag())) ApplyZoom(percent);
    // The target box's zoom stands for both, as ApplyZoom sets them together. With 150 in force, a
    // typed 500 is refused and the text goes back to 150%.
    zoom.SetText(automation::NumberText(int64_t{form_.TargetText().Editor().Zoom()}) + "%");
}

}  // namespace window
