// Fuzzes the termbase readers: TBX and CSV either fail with their own error (which names a
// line, or the languages a TBX holds) or yield terms with a source and a target.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "corvane/TermImport.h"
#include "corvane/XmlParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        for (const corvane::TermRecord& term : corvane::ReadTbxText(text, "en", "de").terms)
            if (term.source.empty() || term.target.empty()) std::abort();
    } catch (const corvane::XmlError&) {
    } catch (const corvane::TermLanguageError&) {
    }
    for (char delimiter : {',', '\t'}) {
        try {
            for (const corvane::TermRecord& term : corvane::ReadDelimitedTerms(text, delimiter, "en", "de"))
                if (term.source.empty() || term.target.empty()) std::abort();
        } catch (const corvane::CsvError& e) {
            if (e.line() == 0) std::abort();
        }
    }
    return 0;
}
