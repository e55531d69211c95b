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

// Every pairing of a source-language term with a target-language term of the same entry.
// XmlError on a malformed or refused file.
std::vector<TermRecord> ReadTbx(const std::string& path, const std::string& sourceLanguage,
                                const std::string& targetLanguage);
std::vector<TermRecord> ReadTbxText(std::string_view text, const std::string& sourceLanguage,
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

}  // namespace corvane
