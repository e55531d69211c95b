// TMX 1.4b exchange: reading translation units into a memory's import and writing a memory
// out. Language codes compare without regard to case ("de-DE" = "de-de"); a variant whose
// code only shares the primary language ("de" and "de-AT") is taken when no variant matches
// exactly.
#pragma once
#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "corvane/Memory.h"

namespace corvane {

// A TMX file with units none of which has a variant in both of the memory's languages: its
// languages are not the memory's. The message names both pairs.
class TmxLanguageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TmxReadResult {
    std::size_t units = 0;    // units put into the sink
    std::size_t skipped = 0;  // units without a variant in both languages
    std::string sourceLanguage;  // the header's srclang; empty when absent or "*all*"
};

using ByteProgress = std::function<void(uint64_t done, uint64_t total)>;

// Puts every unit that has a source and a target variant into the sink. XmlError (line,
// column) when the file is not well-formed or not TMX, TmxLanguageError when it has units but
// not one in both languages; the caller's transaction then keeps nothing.
TmxReadResult ReadTmx(const std::string& path, const std::string& sourceLanguage, const std::string& targetLanguage,
                      UnitSink& sink, const ByteProgress& progress = {});
// The same from text in memory (tests, fuzzing).
TmxReadResult ReadTmxText(std::string_view text, const std::string& sourceLanguage,
                          const std::string& targetLanguage, UnitSink& sink);

// Writes the whole memory as TMX 1.4b; returns the number of units written.
std::size_t WriteTmx(const Memory& memory, std::ostream& out);

// "de_DE" and "DE-de" both give "de-de".
std::string NormalizeLanguage(std::string_view code);
// 2 = same code, 1 = same primary language, 0 = different.
int LanguageAffinity(std::string_view a, std::string_view b);

}  // namespace corvane
