// The four pictures of the presentation program's menu and toolbar items, as Windows bitmap
// files of 16 x 16 pixels on a light grey background.
#pragma once
#include <string>

namespace host {

enum class MenuIcon { FlagMan, Open, OpenGet, Help };

// The complete bitmap file: the FlagMan icon in 16 colours (4 bits a pixel), the others in
// 24-bit colour.
std::string IconBitmap(MenuIcon icon);

}  // namespace host
