// A memory's termbase for lookups and imports: terms are looked up through the index the file
// keeps of their first words, so opening a memory never reads its whole termbase, and every
// lookup sees the terms other processes have added. A file without an index that may not be
// given one (read-only) has its terms held in memory instead.
#pragma once
#include <string>
#include <vector>

#include "corvane/Glossary.h"
#include "corvane/MemoryStore.h"

namespace corvane {

struct TermImportCounts {
    std::size_t added = 0;
    std::size_t duplicates = 0;  // same source and target as a term already kept: not added again
};

class GlossaryIndex {
public:
    explicit GlossaryIndex(MemoryStore& store) : store_(store) {}
    // Gives the terms that have no index key one (in the file when it may be written).
    void Open();
    std::size_t size() const { return store_.TermCount(); }
    std::vector<FoundTerm> Find(const std::vector<Token>& segment) const;
    // All terms in one transaction, each indexed as it is written; a term whose source and
    // target the memory (or this import) already holds is not added again. The memory's
    // languages are the same for all its terms, so source and target say which term it is.
    TermImportCounts Import(const std::vector<TermRecord>& terms);

private:
    bool InFile() const { return store_.HasTermIndex() && !store_.ReadOnly(); }

    MemoryStore& store_;
    Glossary held_;  // terms the file holds without a key and may not be given one
};

}  // namespace corvane
