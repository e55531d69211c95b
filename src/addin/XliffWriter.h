// Writes a presentation's segments as an XLIFF 1.2 document, one translation unit a segment in
// the order given, with the segment's location as its resource name and its place, for people,
// as its note.
#pragma once
#include <string>
#include <vector>

#include "addin/PresentationSegment.h"

namespace addin {

struct XliffFileInfo {
    std::string original;        // the presentation's file name
    std::string sourceLanguage;  // language tag, e.g. "en-US"
    std::string targetLanguage;  // empty when not known
};

std::string WriteXliff(const XliffFileInfo& file, const std::vector<PresentationSegment>& segments);

// Text as XML character data or attribute value: markup characters escaped, a line break
// within a paragraph ("\v") as a newline, characters that XML 1.0 cannot carry left out.
std::string XmlText(const std::string& utf8);

}  // namespace addin
