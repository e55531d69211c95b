// The termbase of a memory as lookups use it: terms found in a segment by whole words,
// without regard to case, the longest term winning where terms overlap.
#pragma once
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "corvane/MemoryStore.h"
#include "corvane/Tokenizer.h"

namespace corvane {

struct FoundTerm {
    TermRecord term;
    uint32_t begin = 0;  // code points of the segment text, end exclusive
    uint32_t end = 0;
};

// A term with the word keys of its source.
struct TermCandidate {
    TermRecord record;
    std::vector<std::u32string> keys;
};

// The word keys of a term's source; empty for a term of blanks, which can never be found.
std::vector<std::u32string> TermKeysOf(const std::string& source);
// The first key as stored in a memory's term index (UTF-8).
std::string TermIndexKey(const std::u32string& firstKey);
// The index key of a term's source text (empty for a source without words).
std::string TermIndexKeyOf(const std::string& source);

// The terms whose source begins with a key, longest first and, among equally long terms, in
// the order they were added.
using TermCandidates = std::function<std::vector<TermCandidate>(const std::u32string& firstKey)>;

// The terms of a segment in text order. At each place the longest term that matches is taken
// (every entry with that same source, so alternatives are all offered) and the search goes on
// after it. `candidates` is asked once per distinct word of the segment.
std::vector<FoundTerm> FindTermsIn(const std::vector<Token>& segment, const TermCandidates& candidates);

// Longest first, and in the order added among equally long terms.
void SortCandidates(std::vector<TermCandidate>& candidates);

// Terms held in memory.
class Glossary {
public:
    void Add(const TermRecord& term);
    std::size_t size() const { return size_; }
    // A term with this source and target was added.
    bool Holds(const std::string& source, const std::string& target) const;
    std::vector<FoundTerm> Find(const std::vector<Token>& segment) const;
    // The candidates of one first key, for joining with another source of terms.
    std::vector<TermCandidate> CandidatesFor(const std::u32string& firstKey) const;

private:
    std::unordered_map<std::u32string, std::vector<TermCandidate>> byFirstKey_;  // longest first
    std::unordered_set<std::string> texts_;  // source and target of every term added
    std::size_t size_ = 0;
};

}  // namespace corvane
