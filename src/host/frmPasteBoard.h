// The hidden form that holds the icons of the presentation program's menu and toolbar items.
// It is never shown: the command-bar code loads it, copies a picture and unloads it.
#pragma once
#include <string>

#include "forms/Forms.h"
#include "host/IconBitmaps.h"

namespace host {

class frmPasteBoard : public forms::Form {
public:
    frmPasteBoard();

    // The image control of the icon: imgFlagMan, imgOpen, imgOpenGet or imgHelp.
    forms::PictureBox& ImageOf(MenuIcon icon);
    // The icon's picture, a bitmap file.
    const std::string& PictureOf(MenuIcon icon) const;

private:
    struct Image {
        MenuIcon icon;
        forms::PictureBox* control;
        std::string picture;
    };
    std::vector<Image> images_;
};

}  // namespace host
