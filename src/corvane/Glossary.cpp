// Term lookup.
#include "corvane/Glossary.h"

#include <algorithm>
#include <map>

#include "automation/Utf8.h"

namespace corvane {

// Finds terms in a segment by comparing token keys. Each term is filed under the key of its first
// word; the scan fetches the candidates for the word it stands on, compares their remaining keys
// and records hits as text ranges. FindTermsIn takes its candidates from a callback, so Glossary's
// own map is just one possible source, but it relies on getting them longest first.
std::vector<std::u32string> TermKeysOf(const std::string& source) {
    std::vector<std::u32string> keys;
    for (const Token& token : Tokenize(source)) keys.push_back(token.key);
    return keys;
}

std::string TermIndexKey(const std::u32string& firstKey) { return automation::ToUtf8(firstKey); }

std::string TermIndexKeyOf(const std::string& source) {
    const std::vector<std::u32string> keys = TermKeysOf(source);
    // A term of blanks can never be found; its empty key marks it as seen.
    return keys.empty() ? std::string() : TermIndexKey(keys.front());
}

void SortCandidates(std::vector<TermCandidate>& candidates) {
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TermCandidate& a, const TermCandidate& b) { return a.keys.size() > b.keys.size(); });
}

std::vector<FoundTerm> FindTermsIn(const std::vector<Token>& segment, const TermCandidates& candidates) {
    std::map<std::u32string, std::vector<TermCandidate>> asked;
    std::vector<FoundTerm> found;
    for (std::size_t i = 0; i < segment.size();) {
        auto it = asked.find(segment[i].key);
        // An empty answer is kept as well, so a repeated word without terms is not asked about
        // again.
        if (it == asked.end()) it = asked.emplace(segment[i].key, candidates(segment[i].key)).first;
        std::size_t matchedLength = 0;
        for (const TermCandidate& entry : it->second) {
            const std::size_t length = entry.keys.size();
            // Once a two-word term has matched, the first one-word candidate ends the loop; other
            // two-word candidates are still compared.
            if (matchedLength != 0 && length < matchedLength) break;
            if (length == 0 || i + length > segment.size()) continue;
            bool same = true;
            // Starts at 1 because the lookup already matched the first key.
            for (std::size_t k = 1; k < length && same; ++k) same = entry.keys[k] == segment[i + k].key;
            if (!same) continue;
            matchedLength = length;
            found.push_back({entry.record, segment[i].begin, segment[i + length - 1].end});
        }
        // A three-word match at word 4 resumes at word 7; without a match the scan moves one word.
        i += matchedLength ? matchedLength : 1;
    }
    return found;
}

namespace {

// Source and target as one key; the length prefix keeps any text from passing for a boundary.
std::string TextKey(const std::string& source, const std::string& target) {
    // "ab" with "c" gives "2:abc", while "a" with "bc" gives "1:abc".
    return std::to_string(source.size()) + ':' + source + target;
}

}  // namespace

bool Glossary::Holds(const std::string& source, const std::string& target) const {
    return texts_.count(TextKey(source, target)) != 0;
}

void Glossary::Add(const TermRecord& term) {
    // Recorded before the blank check, so Holds knows blank terms although size() does not count
    // them.
    texts_.insert(TextKey(term.source, term.target));
    TermCandidate entry{term, TermKeysOf(term.source)};
    if (entry.keys.empty()) return;  // a term of blanks can never be found
    std::vector<TermCandidate>& list = byFirstKey_[entry.keys.front()];
    const std::size_t length = entry.keys.size();
    // Longest first; among equally long terms the one added first stays first.
    const auto place = std::upper_bound(list.begin(), list.end(), length, [](std::size_t wanted, const TermCandidate& other) {
        // With lengths 3, 2, 2, 1 in the list, a new term of 2 goes in just before the 1.
        return wanted > other.keys.size();
    });
    list.insert(place, std::move(entry));
    ++size_;
}

std::vector<TermCandidate> Glossary::CandidatesFor(const std::u32string& firstKey) const {
    auto it = byFirstKey_.find(firstKey);
    return it == byFirstKey_.end() ? std::vector<TermCandidate>{} : it->second;
}

std::vector<FoundTerm> Glossary::Find(const std::vector<Token>& segment) const {
    return FindTermsIn(segment, [this](const std::u32string& key) { return CandidatesFor(key); });
}

}  // namespace corvane
