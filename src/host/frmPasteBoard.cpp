// The icon holder form: a label that says what it is for and four 16 x 16 image controls.
#include "host/frmPasteBoard.h"

#include <stdexcept>

namespace host {
namespace {

// Builds a form with one image control for each menu icon and keeps the encoded bitmap beside it.
// The constructor fills images_ once, and the two lookups then search it by icon, one for the
// control and one for the file bytes.
constexpr forms::Twips kIconTwips = 240;  // 16 pixels at 15 twips a pixel

}  // namespace

frmPasteBoard::frmPasteBoard() : forms::Form("frmPasteBoard") {
    SetCaption("Form1");
    auto& label = Add<forms::Label>("Label1");
    label.SetCaption("This form is only used to hold icons needed for the powerpoint menus and toolbars.");
    label.Move(120, 120, 4335, 615);
    const std::pair<MenuIcon, const char*> icons[] = {{MenuIcon::FlagMan, "imgFlagMan"},
                                                      {MenuIcon::Open, "imgOpen"},
                                                      {MenuIcon::OpenGet, "imgOpenGet"},
                                                      {MenuIcon::Help, "imgHelp"}};
    // The step is twice the icon width, leaving a gap of one icon: the controls stand at 120, 600,
    // 1080 and 1560 twips.
    forms::Twips left = 120;
    for (const auto& [icon, name] : icons) {
        auto& image = Add<forms::PictureBox>(name);
        image.SetBorderStyle(forms::ControlBorder::None);
        image.SetBackColor(forms::Rgb(192, 192, 192));
        image.Move(left, 900, kIconTwips, kIconTwips);
        left += 2 * kIconTwips;
        images_.push_back({icon, &image, IconBitmap(icon)});
    }
}

forms::PictureBox& frmPasteBoard::ImageOf(MenuIcon icon) {
    for (Image& image : images_) {
        if (image.icon == icon) return *image.control;
    }
    // Reached only with a value outside the four icons, as the constructor enters each of them.
    throw std::logic_error("no such icon");
}

const std::string& frmPasteBoard::PictureOf(MenuIcon icon) const {
    for (const Image& image : images_) {
        // The reference points into images_, so it must not be used after the form is gone.
        if (image.icon == icon) return image.picture;
    }
    throw std::logic_error("no such icon");
}

}  // namespace host
