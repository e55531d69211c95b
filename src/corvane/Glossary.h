// The termbase of a memory as lookups use it: terms found in a segment by whole words,
// without regard to case, the longest term winning where terms overlap.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "corvane/MemoryStore.h"
#include "corvane/Tokenizer.h"

namespace corvane {

struct FoundTerm {
    TermRecord term;
    uint32_t begin = 0;  // code points of the segment text, end exclusive
    uint32_t end = 0;
};

class Glossary {
public:
    void Add(const TermRecord& term);
    std::size_t size() const { return entries_.size(); }
    // The terms of a segment in text order. At each place the longest term that matches is
    // taken (every entry with that same source, so alternatives are all offered) and the
    // search goes on after it.
    std::vector<FoundTerm> Find(const std::vector<Token>& segment) const;

private:
    struct Entry {
        std::vector<std::u32string> keys;
        TermRecord record;
    };
    std::vector<Entry> entries_;
    std::unordered_map<std::u32string, std::vector<std::size_t>> byFirstKey_;  // longest first
};

}  // namespace corvane
