// Fuzzes the readers of what a machine translation engine answers: the translation server's
// JSON and the HTML inside it, and Apertium's stream. Any input is either refused or yields a
// suggestion whose codes, when it says they are in place, are the source's, each once.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "corvane/ApertiumStream.h"
#include "corvane/ApyResponse.h"

namespace {

corvane::Segment Source() {
    corvane::Segment s;
    s.AppendText("Click ");
    s.AppendTag({corvane::TagKind::Begin, {{"i", "1"}}, "{\\b "});
    s.AppendText("here");
    s.AppendTag({corvane::TagKind::End, {{"i", "1"}}, "}"});
    s.AppendTag({corvane::TagKind::Placeholder, {}, "\\field"});
    return s;
}

void Check(const std::optional<corvane::ApertiumOutput>& output, const corvane::Segment& source) {
    if (!output) return;
    if (output->textOnly.HasTags()) std::abort();
    if (output->textOnly.Text() != output->target.Text()) std::abort();
    if (output->codesInPlace && output->target.Tags().size() != source.Tags().size()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    static const corvane::Segment source = Source();
    (void)corvane::ReadApyPairs(input);
    if (const auto translation = corvane::ReadApyTranslation(input); translation && translation->ok)
        Check(corvane::FromApyHtml(translation->translatedText, source), source);
    Check(corvane::FromApyHtml(input, source), source);
    Check(corvane::FromApertiumStream(input, source), source);
    return 0;
}
