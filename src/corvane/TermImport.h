// Reading termbases: TBX (TBX-Basic / TBX 2 <martif> and TBX 3 <tbx>) and CSV or TSV files
// with the columns source term, target term, part of speech, note.
#pragma once
#include <stdexcept>
#include <string>
#include <vector>

#include "corvane/MemoryStore.h"

namespace corvane {

// A CSV/TSV file that cannot be read, with the 1-based line of the fault.
class CsvError : public std::runtime_error {
public:
    CsvError(const std::string& message, std::size_t line)
        : std::runtime_error("line " + std::to_string(line) + ": " + message), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

// A termbase none of whose languages is the memory's source or target language.
class TermLanguageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An entry pairs all its synonyms while that makes at most this many pairs; beyond, each term
// is paired with the first term of the other language only, so an entry costs what its terms
// do and not their product.
inline constexpr std::size_t kMaxTermPairsPerEntry = 1000;

struct TbxReadResult {
    std::vector<TermRecord> terms;
    std::size_t boundedEntries = 0;  // entries whose synonyms were paired within the bound
};

// Every pairing of a source-language term with a target-language term of the same entry,
// within kMaxTermPairsPerEntry. XmlError on a malformed or refused file; TermLanguageError
// when the file has language sets but none in the memory's source or target language.
TbxReadResult ReadTbx(const std::string& path, const std::string& sourceLanguage, const std::string& targetLanguage);
TbxReadResult ReadTbxText(std::string_view text, const std::string& sourceLanguage,
                          const std::string& targetLanguage);

// `delimiter` ',' ';' or '\t'. A first row whose first two cells name the columns ("source",
// "target", "term") or the memory's languages is a header and is skipped. Quoted cells follow
// RFC 4180.
std::vector<TermRecord> ReadDelimitedTerms(std::string_view text, char delimiter, const std::string& sourceLanguage,
                                           const std::string& targetLanguage);
// Reads a .csv (comma, or semicolon when the first line has more of them) or .tsv/.tab/.txt
// (tab) file.
std::vector<TermRecord> ReadDelimitedTermFile(const std::string& path, const std::string& sourceLanguage,
                                              const std::string& targetLanguage);
// The same whatever the name (standard input): CSV when `commaSeparated`, else TSV.
std::vector<TermRecord> ReadDelimitedTermFile(const std::string& path, const std::string& sourceLanguage,
                                              const std::string& targetLanguage, bool commaSeparated);

}  // namespace corvane
