// The resident fonts a PostScript printer description (PPD) lists, as font families: the PPD
// names each PostScript font ("*Font Helvetica-Narrow-BoldOblique: Standard ..."), a font list
// shows its family ("Helvetica Narrow"), once per character set.
#pragma once
#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Fonts.h"

namespace platform {

// The family of a PostScript font name: the name's parts joined with blanks, without the
// trailing parts that only name a style ("Times-Roman" gives "Times", "Helvetica-Narrow-Bold"
// gives "Helvetica Narrow").
std::string FamilyOfPostScriptName(std::string_view postScriptName);

// One device font per family and character set, in the order the PPD first names them; a font
// with the "Special" encoding is a symbol font (character set 2), every other one ANSI (0).
std::vector<FontFace> FontsOfPrinterDescription(std::istream& ppd);

}  // namespace platform
