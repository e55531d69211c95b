// Any bytes, by their first byte, as: a segmentation rules file (read or refused with
// SegmentationError, never a crash), a text cut by the add-in's own rules (sentences in order,
// inside the text, never overlapping), or a shape tag's value read as a kept source.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "addin/KeptSources.h"
#include "addin/Segmenter.h"
#include "automation/Utf8.h"

namespace {

const addin::Segmenter& Rules() {
    static const addin::Segmenter rules = addin::Segmenter::FromFile(PELORIN_SEGMENTATION_RULES);
    return rules;
}

void CutText(const std::string& text) {
    static const char* languages[] = {"en", "fr", "de", "es", "it"};
    const std::size_t length = automation::CodePointCount(text);
    for (const char* language : languages) {
        std::size_t end = 0;
        for (const addin::TextSpan& span : Rules().Sentences(text, language)) {
            if (span.length == 0 || span.start < end || span.start + span.length > length) std::abort();
            end = span.start + span.length;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            try {
                const addin::Segmenter rules = addin::Segmenter::FromSrx(input, "fuzz.srx");
                (void)rules.Sentences("One. Two? Three!", "en");
            } catch (const addin::SegmentationError&) {
            }
            break;
        case 1:
            CutText(input);
            break;
        default: {
            powerpoint::Shape shape(powerpoint::ShapeKind::Text, "fuzz");
            shape.GetTags().Add("PELORIN_SEG1", input);
            for (addin::KeptSource kept : addin::KeptSourcesOf(shape)) addin::WriteKeptSource(shape, kept);
            addin::ShiftKeptSourcesAfter(shape, -1, -1, 0, 0, 1, 5);
            break;
        }
    }
    return 0;
}
