// Writes a Document as RTF in our own dialect: the only control word that begins with "par" is
// \par itself, a backslash in text is written \'5c, and non-ASCII is written \uN with a
// fallback; what it writes reads back to the same document.
#pragma once
#include <cstdint>
#include <string>

#include "rtfbox/Document.h"

namespace rtfbox {

struct RtfWriteOptions {
    // For the translation memory: no editor view state (zoom, view kind) in the output.
    bool exchangeMode = false;
    // The editor's zoom, written as view state outside exchange mode.
    int32_t zoomPercent = 100;
    // When set, fonts and colours are numbered first as this document numbers them, so that
    // its header (RtfHeaderOf) spliced into the output defines the numbers the output uses.
    const Document* numberedLike = nullptr;
};

std::string WriteRtf(const Document& document, const RtfWriteOptions& options = {});
// The font and colour tables of the document as a fragment that splices into other RTF
// right after "{\rtf1\ansi".
std::string RtfHeaderOf(const Document& document);

}  // namespace rtfbox
