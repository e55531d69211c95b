// A document seen as runs of equal format, and the plain-text and JSON forms that tools and
// tests print.
#pragma once
#include <string>
#include <vector>

#include "rtfbox/Document.h"

namespace rtfbox {

struct Run {
    std::string text;  // UTF-8, '\r' and '\v' kept
    CharFormat format;
};

// Maximal runs of consecutive items with equal formats.
std::vector<Run> RunsOf(const Document& document);
// One JSON object: the run's text and every attribute of its format (the carried text only
// where there is one).
std::string RunAsJson(const Run& run);
// The document's text with paragraph ends and line breaks as "\n".
std::string PlainTextOf(const Document& document);

}  // namespace rtfbox
