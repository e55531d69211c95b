// A memory's termbase for lookups and imports: terms are looked up through the index the store
// keeps of their first words, so opening a memory never reads its whole termbase, and every
// lookup sees the terms other processes have added. A store without an index (a file that may
// not be given one, a server database) has its terms held here instead, followed through the
// store's TermsAfter.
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
    // Gives the terms that have no index key one (in the file when it may be written; else
    // they are held).
    void Open();
    // Takes in the terms other processes added, where terms are held (lookups through the
    // index see them anyway).
    void Follow();
    std::size_t size() const { return store_.HasTermIndex() ? store_.TermCount() : held_.size(); }
    std::vector<FoundTerm> Find(const std::vector<Token>& segment) const;
    // Writes the terms inside the caller's transaction (a nested one joins it), each indexed as
    // it is written; a term whose source and target the memory (or this import) already holds
    // is not added again. The memory's languages are the same for all its terms, so source and
    // target say which term it is. Held terms are taken in by the next Follow, once committed.
    TermImportCounts Import(const std::vector<TermRecord>& terms);

private:
    bool InFile() const { return store_.HasTermIndex() && !store_.ReadOnly(); }
    void Hold(const TermRecord& term);

    MemoryStore& store_;
    Glossary held_;  // terms the store keeps without a key
    int64_t lastHeldId_ = 0;
};

}  // namespace corvane
