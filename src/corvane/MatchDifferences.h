// What a match's source has that the searched segment has not, word by word: the pieces the
// memory window marks (inserted, deleted, changed) and the command line prints. Computed on the
// tokens matching uses, so a difference shown is a difference the match value counted.
#pragma once
#include <string>
#include <vector>

namespace corvane {

// Read from the match towards the segment: what the translator must do to the match's source
// to get the segment.
enum class DifferenceKind {
    Same,      // in both
    Inserted,  // only in the segment: `text` is the segment's word(s)
    Deleted,   // only in the match: `text` is the match's word(s)
    Changed,   // the match's `text` stands where the segment has `replacement`
};

struct DifferencePiece {
    DifferenceKind kind = DifferenceKind::Same;
    std::string text;         // UTF-8, with the blanks that follow it in its own text
    std::string replacement;  // Changed only: the segment's word(s)
};

// The match's source as pieces, in its own order, with the segment's words where they are
// missing. Case-folded comparison, as matching compares; neighbouring pieces of one kind are
// joined.
std::vector<DifferencePiece> MatchDifferences(const std::string& segmentText, const std::string& matchSourceText);

// The differences as a line of text: [+inserted] [-deleted] [changed=>replacement].
std::string DifferencesAsText(const std::vector<DifferencePiece>& pieces);

// Where a phrase's words stand in a text as consecutive tokens (folded keys equal), as
// code-point ranges [begin, end) of the text: the concordance marks.
struct TextRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    friend bool operator==(const TextRange&, const TextRange&) = default;
};
std::vector<TextRange> PhraseOccurrences(const std::string& text, const std::string& phrase);

}  // namespace corvane
