// Term lookup.
#include "corvane/Glossary.h"

#include <algorithm>

namespace corvane {

void Glossary::Add(const TermRecord& term) {
    Entry entry;
    for (const Token& token : Tokenize(term.source)) entry.keys.push_back(token.key);
    if (entry.keys.empty()) return;  // a term of blanks can never be found
    entry.record = term;
    entries_.push_back(std::move(entry));
    const std::size_t index = entries_.size() - 1;
    // Longest first; among equally long terms the one added first stays first.
    std::vector<std::size_t>& list = byFirstKey_[entries_[index].keys.front()];
    const std::size_t length = entries_[index].keys.size();
    const auto place = std::upper_bound(list.begin(), list.end(), length, [this](std::size_t wanted, std::size_t other) {
        return wanted > entries_[other].keys.size();
    });
    list.insert(place, index);
}

std::vector<FoundTerm> Glossary::Find(const std::vector<Token>& segment) const {
    std::vector<FoundTerm> found;
    for (std::size_t i = 0; i < segment.size();) {
        auto it = byFirstKey_.find(segment[i].key);
        std::size_t matchedLength = 0;
        if (it != byFirstKey_.end()) {
            for (std::size_t index : it->second) {
                const Entry& entry = entries_[index];
                const std::size_t length = entry.keys.size();
                if (matchedLength != 0 && length < matchedLength) break;
                if (i + length > segment.size()) continue;
                bool same = true;
                for (std::size_t k = 1; k < length && same; ++k) same = entry.keys[k] == segment[i + k].key;
                if (!same) continue;
                matchedLength = length;
                found.push_back({entry.record, segment[i].begin, segment[i + length - 1].end});
            }
        }
        i += matchedLength ? matchedLength : 1;
    }
    return found;
}

}  // namespace corvane
