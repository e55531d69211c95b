// The termbase through the file's index of first words.
#include "corvane/GlossaryIndex.h"

#include <algorithm>
#include <set>
#include <utility>

#include "corvane/SegmentBound.h"

namespace corvane {

// Joins two sources of terms behind one lookup: those the store finds by first-word key and those
// held in memory for lack of a key. Open decides which terms are held, Follow adds later ones by
// id, and Find merges both before matching. Open has to run before lookups, or terms without a key
// are missed.
void GlossaryIndex::Hold(const TermRecord& term) {
    held_.Add(term);
    lastHeldId_ = std::max(lastHeldId_, term.id);
}

void GlossaryIndex::Open() {
    const std::vector<TermRecord> unindexed = store_.UnindexedTerms();
    if (unindexed.empty()) return;
    if (!InFile()) {
        for (const TermRecord& term : unindexed) Hold(term);
        return;
    }
    // One transaction covers all the new keys, rather than one for each term.
    StoreTransaction transaction(store_);
    for (const TermRecord& term : unindexed) {
        store_.IndexTerm(term.id, TermIndexKeyOf(term.source));
    }
    transaction.Commit();
}

void GlossaryIndex::Follow() {
    if (store_.HasTermIndex()) return;
    for (const TermRecord& term : store_.TermsAfter(lastHeldId_)) Hold(term);
}

std::vector<FoundTerm> GlossaryIndex::Find(const std::vector<Token>& segment) const {
    RequireWithinSegmentBound(segment.size());  // one lookup per distinct word
    return FindTermsIn(segment, [this](const std::u32string& firstKey) {
        std::vector<TermCandidate> candidates;
        if (store_.HasTermIndex()) {
            for (TermRecord& term : store_.TermsByFirstKey(TermIndexKey(firstKey))) {
                std::vector<std::u32string> keys = TermKeysOf(term.source);
                if (!keys.empty()) candidates.push_back({std::move(term), std::move(keys)});
            }
        }
        for (TermCandidate& held : held_.CandidatesFor(firstKey)) candidates.push_back(std::move(held));
        // FindTermsIn stops at the first shorter candidate after a match, so appended held terms
        // must be sorted in among the indexed ones.
        SortCandidates(candidates);
        return candidates;
    });
}

TermImportCounts GlossaryIndex::Import(const std::vector<TermRecord>& terms) {
    TermImportCounts counts;
    std::set<std::pair<std::string, std::string>> seen;
    StoreTransaction transaction(store_);
    for (TermRecord term : terms) {
        // The emplace both tests and records the pair: two equal new rows count as one added and
        // one duplicate. The store is asked last, only when the sets in memory do not settle it.
        if (!seen.emplace(term.source, term.target).second || held_.Holds(term.source, term.target) ||
            store_.HoldsTerm(term.source, term.target)) {
            ++counts.duplicates;
            continue;
        }
        // The index entry below needs the id that the insert returns.
        term.id = store_.InsertTerm(term);
        if (store_.HasTermIndex()) store_.IndexTerm(term.id, TermIndexKeyOf(term.source));
        ++counts.added;
    }
    transaction.Commit();
    return counts;
}

}  // namespace corvane
