// Fuzz target: whatever the reader makes of the input, writing it and reading it back gives the
// same document; and with every "\par" removed from the exchange form (as the translation memory
// does) the same characters, less the paragraph ends, in the same formats.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "rtfbox/RtfReader.h"
#include "rtfbox/RtfWriter.h"

namespace {

std::string WithoutPar(std::string text) {
    for (auto at = text.find("\\par"); at != std::string::npos; at = text.find("\\par")) text.erase(at, 4);
    return text;
}

bool SameWithoutParagraphEnds(const rtfbox::Document& original, const rtfbox::Document& stripped) {
    std::size_t j = 0;
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (original.CodePoint(i) == U'\r') continue;
        if (j >= stripped.size() || stripped.CodePoint(j) != original.CodePoint(i)) return false;
        if (stripped.Format(j) != original.Format(i)) return false;
        ++j;
    }
    return j == stripped.size() && stripped.EndFormat() == original.EndFormat();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const rtfbox::Document document = rtfbox::ReadRtf(input);
    const rtfbox::Document again = rtfbox::ReadRtf(rtfbox::WriteRtf(document));
    if (!again.SameContent(document)) __builtin_trap();
    const std::string exchange = rtfbox::WriteRtf(document, {.exchangeMode = true});
    if (!SameWithoutParagraphEnds(document, rtfbox::ReadRtf(WithoutPar(exchange)))) __builtin_trap();
    return 0;
}
