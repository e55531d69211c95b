// What the tests' scripted translator does with a box's text: other words for the same text,
// the box's text without its paragraph end, and the stretches it types over.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "rtfbox/Document.h"

namespace testsupport {

// Text escaped for XML element content; a line break ("\v") becomes a newline.
std::string XmlEscaped(const std::string& text);

// Other words for the same text: each ASCII letter the next one, so no word stays as it was.
std::string OtherWords(const std::string& text);

// A box's text without its paragraph end, in code points, and that text.
std::size_t TextLength(const rtfbox::Document& document);
std::string TextOf(const rtfbox::Document& document);

// The box's text as stretches of one format; a field's text and a line break are stretches a
// translator does not type over.
struct Stretch {
    std::size_t start = 0;
    std::size_t length = 0;
    bool typed = true;
};
std::vector<Stretch> Stretches(const rtfbox::Document& document);

}  // namespace testsupport
