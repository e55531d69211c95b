// The match value of a memory unit for a searched segment, in percent.
//
// Three tiers, so that a match never ranks above one that differs from the segment in less:
//  1. 100: identical text (tags included) and identical formatting within the segment. Formatting
//     that covers the whole segment (a bold title, a heading all in 44 points) belongs to its
//     paragraph, not to the segment, and is left out: such a segment is the same as the plain
//     one or one formatted otherwise as a whole (FormattingWithinSegment). Line ends of any convention
//     (CR, LF, CR LF, VT, U+2028) are the same break, and those that open or close a segment
//     (RTF's closing paragraph mark) are left out; text is compared in composed form (NFC).
//  2. Near-exact, 95..99: the segments have the same words in the same order once case is
//     folded, punctuation and tags are left out and every number counts as the same number.
//     Each kind of remaining difference - formatting, case, punctuation, whitespace, numbers,
//     inline tags - costs its penalty once: value = 100 - sum of penalties, held within 95..99.
//     Case folding is Unicode's (with compatibility folding: a full-width letter, a ligature or
//     a number in other digits differs from the plain one as a case difference does).
//  3. Fuzzy, at most 94: the words carry the value; marks only take something off it. A
//     segment's tokens are its words (words, numbers, ideographs) and its marks (punctuation
//     marks and printf-style placeholders); whitespace and inline tags do not count here at all.
//     Dw is a weighted edit distance between the two segments' words and Dm the same between
//     their marks: inserting or deleting a token costs 1, replacing a token by a different one
//     costs 0.75 + 0.25 * (character edit distance / length of the longer token), so a near
//     spelling costs less than a different word. With nw, mw words and nm, mm marks, w = 1/16:
//         value = floor(100 * (1 - (Dw + w * Dm) / max(nw, mw))), at most 94, at least 0;
//     two segments of marks alone (nw = mw = 0) are compared on their marks:
//         value = floor(100 * (1 - Dm / max(nm, mm))).
//     A differing mark costs a sixteenth of a word and a shared one earns nothing, so a value is
//     never above what the words alone give and never far below it: "attribute %qs specified
//     multiple times" against "attribute %<fallthrough%> specified multiple times" has Dw = 1
//     (one word inserted), Dm = 0.917 + 1 (%qs replaced by %<, %> inserted), value =
//     floor(100 * (1 - 1.120 / 5)) = 77, where a mark weighing as much as a word gave 58.
//     (Written with the same weight: value = floor(100 * (1 - D / W)), D = Dw + w * Dm and
//     W = max(nw, mw), or w * max(nm, mm) when both are 0: ComparisonWeight.)
// Bounds. A replacement costs at least 0.75, so Dw >= 0.75 * (min(nw, mw) - c) + |nw - mw| where
// c is the number of words the two share (as a multiset), and Dm >= |nm - mm|. So a unit's value
// is at most FuzzyScore(Dw's bound + w * |nm - mm|, W): FuzzyUpperBound. Where the unit's marks
// are not known yet (planning a search by unit length) the bound takes mm = nm, which no unit
// beats: W does not depend on the marks unless both have no words, and then W grows by w for a
// mark where the numerator grows by w. The index's full scan uses FuzzyUpperBound; its searches
// use a tighter form of the same bound (ValueBound.h) that prices each word at its own cheapest
// replacement. Either way a unit is skipped only when it cannot reach the minimum value, so the
// index finds what an exhaustive scan would.
#pragma once
#include <cstdint>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "corvane/Segment.h"
#include "corvane/Tokenizer.h"

namespace corvane {

inline constexpr int kExactScore = 100;
inline constexpr int kNearExactCeiling = 99;
inline constexpr int kNearExactFloor = 95;
inline constexpr int kFuzzyCeiling = 94;
inline constexpr double kIndelCost = 1.0;
inline constexpr double kMinSubstitutionCost = 0.75;
// What a differing mark (punctuation, placeholder) costs in the fuzzy value against a word's 1.
inline constexpr double kMarkWeight = 0.0625;

// Marks cost kMarkWeight in the fuzzy value; words, numbers and ideographs carry it.
inline bool IsMark(TokenKind kind) { return kind == TokenKind::Punctuation || kind == TokenKind::Placeholder; }

// Penalties in percentage points, one per kind of difference (configurable through the
// application's settings).
struct ScoringPolicy {
    int formatting = 1;
    int letterCase = 1;
    int punctuation = 1;
    int whitespace = 1;
    int numbers = 1;
    int tags = 1;
};

struct Differences {
    bool formatting = false;
    bool letterCase = false;
    bool punctuation = false;
    bool whitespace = false;
    bool numbers = false;
    bool tags = false;
    bool Any() const { return formatting || letterCase || punctuation || whitespace || numbers || tags; }
};

// The key under which near-exact matches are found: folded words, numbers as one class.
std::string LooseKey(const std::vector<Token>& tokens);
uint64_t LooseKeyHash(const std::vector<Token>& tokens);
// The same hash straight from text, without building its tokens.
uint64_t LooseKeyHashOfText(std::string_view utf8);
// The same hash fed one token at a time.
class LooseKeyHasher {
public:
    void Add(TokenKind kind, std::u32string_view key);
    uint64_t Value() const { return hash_; }

private:
    void Byte(unsigned char c) {
        hash_ ^= c;
        hash_ *= 1099511628211ull;
    }
    uint64_t hash_ = 14695981039346656037ull;  // FNV-1a, 64 bit: stable, so it may be kept on disk
};

// The differences between two segments with equal loose keys; nullopt when the keys differ.
std::optional<Differences> CompareNearExact(const Segment& a, const std::vector<Token>& aTokens, const Segment& b,
                                            const std::vector<Token>& bTokens);
// The segment's format signature when its formatting differs within the segment (some words
// bold, a superscript), else empty: one format over every character but whitespace is the
// paragraph's. Signatures stored before this rule are read by it as well.
std::string FormattingWithinSegment(const Segment& segment);
// 100 when nothing differs, else 100 minus the penalties, held within 95..99.
int NearExactScore(const Differences& differences, const ScoringPolicy& policy);

// Cost of replacing one folded token by another (0 when equal).
double SubstitutionCost(std::u32string_view a, std::u32string_view b);
// Weighted token edit distance between two sequences of token ids; `same` ids are equal
// tokens, otherwise `cost(a, b)` gives the replacement cost.
// Stops early, returning a value above `limit`, once the distance must exceed `limit`.
template <class Cost>
double TokenDistance(const uint32_t* a, std::size_t n, const uint32_t* b, std::size_t m, Cost&& cost,
                     double limit = 1e300);
// The denominator of the fuzzy value: the longer word sequence, or for two segments without
// words the longer mark sequence at kMarkWeight.
double ComparisonWeight(std::size_t nWords, std::size_t mWords, std::size_t nMarks, std::size_t mMarks);
// The largest distance (Dw + kMarkWeight * Dm) at which a comparison of that weight still
// reaches `value`.
double MaximumDistance(double weight, int value);
int FuzzyScore(double distance, double weight);
// The highest fuzzy value a query of n words and `queryMarks` marks can reach against a unit of
// m words and `unitMarks` marks sharing `common` words with it.
int FuzzyUpperBound(std::size_t n, std::size_t m, std::size_t common, std::size_t queryMarks, std::size_t unitMarks);
// The fuzzy value of two token sequences, straight from the formula (for checks and tools; the
// index computes the same through its own aligner).
int FuzzyValue(const std::vector<Token>& a, const std::vector<Token>& b);

template <class Cost>
double TokenDistance(const uint32_t* a, std::size_t n, const uint32_t* b, std::size_t m, Cost&& cost, double limit) {
    if (n == 0) return static_cast<double>(m) * kIndelCost;
    if (m == 0) return static_cast<double>(n) * kIndelCost;
    thread_local std::vector<double> row;
    row.assign(m + 1, 0.0);
    for (std::size_t j = 0; j <= m; ++j) row[j] = static_cast<double>(j) * kIndelCost;
    for (std::size_t i = 1; i <= n; ++i) {
        double diagonal = row[0];
        row[0] = static_cast<double>(i) * kIndelCost;
        double rowMinimum = row[0];
        for (std::size_t j = 1; j <= m; ++j) {
            const double above = row[j];
            double best = std::min(above, row[j - 1]) + kIndelCost;
            // A replacement costs at least kMinSubstitutionCost: look it up only when it can win.
            if (a[i - 1] == b[j - 1]) best = std::min(best, diagonal);
            else if (diagonal + kMinSubstitutionCost < best) best = std::min(best, diagonal + cost(a[i - 1], b[j - 1]));
            row[j] = best;
            rowMinimum = std::min(rowMinimum, best);
            diagonal = above;
        }
        // Every alignment passes through this row, so the distance is at least its minimum.
        if (rowMinimum > limit) return rowMinimum;
    }
    return row[m];
}

}  // namespace corvane
