// Any text as a segment's source, translation and place: the XLIFF written for it is well-formed
// XML with one unit whose source and target read back as the text, less what XML cannot carry.
#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "addin/XliffWriter.h"
#include "automation/Utf8.h"

namespace {

// What a parser gives back for `text`: line breaks as newlines, characters XML cannot carry
// left out (invalid UTF-8 arrives as U+FFFD).
std::string Expected(const std::string& text) {
    std::u32string kept;
    for (char32_t c : automation::ToUtf32(text)) {
        if (c == '\v') c = '\n';
        const bool allowed = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                             (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
        if (allowed) kept += c;
    }
    return automation::ToUtf8(kept);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut1 = input.find('\x1e'), cut2 = cut1 == std::string::npos ? cut1 : input.find('\x1e', cut1 + 1);
    addin::PresentationSegment segment;
    segment.sourceText = input.substr(0, cut1);
    if (cut1 != std::string::npos) segment.targetText = input.substr(cut1 + 1, cut2 == std::string::npos ? cut2 : cut2 - cut1 - 1);
    if (cut2 != std::string::npos) segment.place = input.substr(cut2 + 1);
    const std::string xliff = addin::WriteXliff({segment.place, "en-US", ""}, {segment});

    pugi::xml_document document;
    if (!document.load_buffer(xliff.data(), xliff.size(), pugi::parse_default | pugi::parse_ws_pcdata)) std::abort();
    const pugi::xml_node unit = document.child("xliff").child("file").child("body").child("trans-unit");
    if (!unit || unit.next_sibling("trans-unit")) std::abort();
    if (unit.child("source").text().get() != Expected(segment.sourceText)) std::abort();
    if (segment.targetText && unit.child("target").text().get() != Expected(*segment.targetText)) std::abort();
    if (std::string(unit.attribute("resname").value()) != Expected(segment.place)) std::abort();
    return 0;
}
