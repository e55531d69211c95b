// The installed fonts as the window lists them: every non-raster face of the screen and, when a
// printer is there, of the default printer; once per character set a face supports, so the
// raw list holds duplicates.
#pragma once
#include <string>
#include <vector>

namespace forms {
class ComboBox;
}

namespace window {

std::vector<std::string> EnumerateFonts();
// True when the default printer's fonts can be reached; any failure gives false.
bool PrinterAvailable();
std::string DefaultGuiFontName();
// Fills the sorted font box, removes neighbouring exact duplicates (names that differ only in
// case stay), and returns the list's entries in list order.
std::vector<std::string> FillFontList(forms::ComboBox& fontBox);

}  // namespace window
