// The window's caption, labels, tips and language-specific icons in the interface language.
// Applied once per load, so a change of language shows the next time the window loads.
#pragma once
#include <string>

namespace window {

class frmVADirazo;

void UpdateDisplayText(frmVADirazo& form);
// "1036", "1031", "1034", or "1033" for every other language.
std::string IconLanguageCode(int32_t language);

}  // namespace window
