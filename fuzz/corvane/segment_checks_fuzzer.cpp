// Any text as a segment's source and target (slides are outside input): every check runs to
// its end in each language pair, and every finding's message is written in every language.
#include <cstddef>
#include <cstdint>
#include <string>

#include "corvane/checks/Consistency.h"
#include "corvane/checks/Messages.h"
#include "corvane/checks/SegmentChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    namespace checks = corvane::checks;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = input.find('\x1e');
    checks::SegmentPair pair;
    pair.source = corvane::CodedText(input.substr(0, cut));
    if (cut != std::string::npos) pair.target = corvane::CodedText(input.substr(cut + 1));
    pair.terms = {{input.substr(0, std::min<std::size_t>(cut, 8)), input.substr(0, 3)}};
    for (const char* languages : {"en", "de", "fr", "xx"}) {
        pair.sourceNumbers = corvane::NumberStyleOf("en");
        pair.targetNumbers = corvane::NumberStyleOf(languages);
        for (const checks::Finding& finding : checks::CheckSegment(pair, checks::CheckSet())) {
            for (auto language : {checks::MessageLanguage::English, checks::MessageLanguage::French,
                                  checks::MessageLanguage::German, checks::MessageLanguage::Spanish}) {
                (void)checks::MessageOf(finding, language);
            }
        }
    }
    const std::string target = pair.target ? pair.target->Text() : std::string();
    (void)checks::CheckConsistency({{pair.source.Text(), target, target}, {pair.source.Text(), input, std::nullopt}});
    return 0;
}
