// Reads RTF as real programs write it into a Document. Never throws on content: malformed,
// truncated or hostile input yields whatever text can be recovered. Text that does not start
// with "{\rtf" is taken as plain text.
#pragma once
#include <string_view>

#include "rtfbox/Document.h"

namespace rtfbox {

Document ReadRtf(std::string_view rtf);

}  // namespace rtfbox
