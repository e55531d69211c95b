// The tagged text form of a box's content: font name, size, bold and italic flags for the whole
// text, one character-set number per character, and the plain text, joined by "#":
// "Arial#18#10#0,0#Hi".
#pragma once
#include <string>
#include <string_view>

namespace rtfbox {
class Editor;
}

namespace editing {

// `isTarget`: an empty target reads as the empty string (an empty source still reads its
// format fields). Leaves the selection as it was.
std::string ReadTaggedText(rtfbox::Editor& editor, bool isTarget);

// Replaces the content by the tagged text's. Fails with automation error 13 when a flag is not a
// digit (after the name and size are applied) and with error 9 at the first character without a
// value (the characters before it stay typed).
void WriteTaggedText(rtfbox::Editor& editor, std::string_view tagged);

}  // namespace editing
