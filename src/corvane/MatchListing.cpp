// Listing a session's matches and terms for the application's window.
#include "corvane/MatchListing.h"

#include "automation/Utf8.h"
#include "corvane/Text.h"

namespace corvane {
namespace {

// Where the replacements stand once made: the spans come last first, so they are taken from
// the front, each moved by what the ones before it lengthened or shortened the text.
std::vector<TextRange> ReplacedRanges(const std::string& target, const NumberTransfer& transfer) {
    std::vector<NumberSpan> spans = SpansIn(automation::ToUtf32(target), transfer);
    std::vector<TextRange> ranges;
    std::ptrdiff_t shift = 0;
    for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
        const std::size_t begin = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(span->begin) + shift);
        ranges.push_back({begin, begin + span->text.size()});
        shift += static_cast<std::ptrdiff_t>(span->text.size()) - static_cast<std::ptrdiff_t>(span->end - span->begin);
    }
    return ranges;
}

}  // namespace

std::vector<MatchRow> ListMatches(const MemorySession& session) {
    std::vector<MatchRow> rows;
    if (!session.IsOpen()) return rows;
    const Memory& memory = session.memory();
    const std::string file = memory.FileName();
    const std::vector<Match>& matches = session.Matches();
    // A glossary hit: the whole source of the match is one of the segment's terms.
    std::vector<std::u32string> termSources;
    for (const FoundTerm& term : session.Terms()) termSources.push_back(FoldText(automation::ToUtf32(term.term.source)));
    for (std::size_t i = 0; i < matches.size(); ++i) {
        const Match& m = matches[i];
        MatchRow row;
        row.unit = m.unit.id;
        row.score = m.score;
        row.source = MatchDifferences(session.SearchedText(), m.unit.source.text);
        row.target = m.unit.target.text;
        row.offered = OfferedText(row.target, m.numbers);
        row.replacedNumbers = ReplacedRanges(row.target, m.numbers);
        row.numbers = m.numbers;
        row.createdBy = m.unit.createdBy;
        row.createdAt = m.unit.createdAt;
        row.changedBy = m.unit.changedBy;
        row.changedAt = m.unit.changedAt;
        row.file = file;
        const std::u32string folded = FoldText(automation::ToUtf32(m.unit.source.text));
        for (const std::u32string& term : termSources) row.glossaryHit = row.glossaryHit || term == folded;
        row.current = i == session.CurrentIndex();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<TermRow> ListTerms(const MemorySession& session) {
    std::vector<TermRow> rows;
    if (!session.IsOpen()) return rows;
    const std::vector<FoundTerm>& terms = session.Terms();
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const TermRecord& t = terms[i].term;
        rows.push_back({t.source, t.target, t.partOfSpeech, t.note, i == session.CurrentTermIndex()});
    }
    return rows;
}

}  // namespace corvane
