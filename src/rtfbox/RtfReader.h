// Reads RTF as real programs write it into a Document. Never throws on content: malformed,
// truncated or hostile input yields whatever text can be recovered. Text that does not start
// with "{\rtf" is taken as plain text.
#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "rtfbox/Document.h"

namespace rtfbox {

Document ReadRtf(std::string_view rtf);

// Editor view state that RTF may carry besides the document.
struct RtfViewState {
    std::optional<int32_t> zoomPercent;  // \viewscaleN
};

// As ReadRtf, also reporting the view state the RTF carries.
Document ReadRtf(std::string_view rtf, RtfViewState& view);

// True when `text` is RTF (begins with "{\rtf", after an optional UTF-8 byte-order mark and
// blanks); other text reads as plain text.
bool LooksLikeRtf(std::string_view text);

}  // namespace rtfbox
