// A segment's RTF as machine translation sees it: its text, with each stretch in another
// format than the segment's first enclosed in a pair of codes; and a suggestion put back into
// RTF in those formats, each stretch where the engine put its codes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "corvane/Segment.h"
#include "rtfbox/Document.h"

namespace corvane {

struct MtRtfSource {
    Segment segment;                       // what the engine is asked to translate
    rtfbox::Document document;             // the source as read, for its formats
    uint32_t baseFormat = 0;               // the first item's format
    std::vector<uint32_t> stretchFormats;  // the format of the pair with "i" = n + 1
};

MtRtfSource MtSourceOfRtf(std::string_view rtf);
// The suggestion in the source's formats (text outside every pair in the first format).
std::string RtfOfSuggestion(const MtRtfSource& source, const Segment& suggestion);

}  // namespace corvane
