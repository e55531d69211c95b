// Fuzzes reading numbers and putting a segment's numbers into a translation: any three texts
// (segment, unit source, unit translation, split at 0x1f) in any of the languages give spans
// that lie within the translation and do not overlap, and an offered text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "automation/Utf8.h"
#include "corvane/NumberTransfer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::string parts[3];
    std::size_t part = 0;
    for (char c : input) {
        if (c == '\x1f' && part < 2) ++part;
        else parts[part] += c;
    }
    for (const char* target : {"de-DE", "fr", "es", "en", "ja"}) {
        const corvane::NumberTransfer transfer = corvane::TransferNumbers(parts[0], parts[1], parts[2], "en-US", target);
        const std::u32string translation = automation::ToUtf32(parts[2]);
        std::size_t limit = translation.size();
        for (const corvane::NumberSpan& span : corvane::SpansIn(translation, transfer)) {
            if (span.begin > span.end || span.end > limit) std::abort();
            limit = span.begin;
        }
        (void)corvane::OfferedText(parts[2], transfer);
        (void)transfer.Note();
    }
    return 0;
}
