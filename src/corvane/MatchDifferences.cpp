// Word differences between a segment and a match's source, and phrase occurrences, on the
// tokens matching uses.
#include "corvane/MatchDifferences.h"

#include <algorithm>

#include "automation/Utf8.h"
#include "corvane/Tokenizer.h"

namespace corvane {
namespace {

enum class Step { Keep, Substitute, DeleteFromMatch, InsertFromSegment };

// A token's text with what follows it up to the next token (or, for the first token, with
// what precedes it too), so the pieces put together give the text back.
std::u32string SpanOf(const std::u32string& text, const std::vector<Token>& tokens, std::size_t i) {
    const std::size_t begin = i == 0 ? 0 : tokens[i].begin;
    const std::size_t end = i + 1 < tokens.size() ? tokens[i + 1].begin : text.size();
    return text.substr(begin, end - begin);
}

// The edit steps from the match's tokens to the segment's, in text order: a least-cost
// alignment where keeping costs 0 and every other step 1.
std::vector<Step> AlignTokens(const std::vector<Token>& segment, const std::vector<Token>& match) {
    const std::size_t n = match.size(), m = segment.size();
    std::vector<uint32_t> cost((n + 1) * (m + 1));
    auto at = [&](std::size_t i, std::size_t j) -> uint32_t& { return cost[i * (m + 1) + j]; };
    for (std::size_t i = 0; i <= n; ++i) at(i, 0) = static_cast<uint32_t>(i);
    for (std::size_t j = 0; j <= m; ++j) at(0, j) = static_cast<uint32_t>(j);
    for (std::size_t i = 1; i <= n; ++i)
        for (std::size_t j = 1; j <= m; ++j) {
            const bool same = match[i - 1].key == segment[j - 1].key;
            at(i, j) = std::min({at(i - 1, j - 1) + (same ? 0u : 1u), at(i - 1, j) + 1, at(i, j - 1) + 1});
        }
    std::vector<Step> steps;
    std::size_t i = n, j = m;
    while (i > 0 || j > 0) {
        if (i > 0 && j > 0) {
            const bool same = match[i - 1].key == segment[j - 1].key;
            if (at(i, j) == at(i - 1, j - 1) + (same ? 0u : 1u)) {
                steps.push_back(same ? Step::Keep : Step::Substitute);
                --i, --j;
                continue;
            }
        }
        if (i > 0 && at(i, j) == at(i - 1, j) + 1) {
            steps.push_back(Step::DeleteFromMatch);
            --i;
        } else {
            steps.push_back(Step::InsertFromSegment);
            --j;
        }
    }
    std::reverse(steps.begin(), steps.end());
    return steps;
}

void Append(std::vector<DifferencePiece>& pieces, DifferenceKind kind, const std::u32string& text,
            const std::u32string& replacement = {}) {
    if (!pieces.empty() && pieces.back().kind == kind) {
        pieces.back().text += automation::ToUtf8(text);
        pieces.back().replacement += automation::ToUtf8(replacement);
        return;
    }
    pieces.push_back({kind, automation::ToUtf8(text), automation::ToUtf8(replacement)});
}

// An inserted word keeps one blank after it, whatever its own text had.
std::u32string InsertedWord(const Token& token) { return token.text + U" "; }

}  // namespace

std::vector<DifferencePiece> MatchDifferences(const std::string& segmentText, const std::string& matchSourceText) {
    const std::u32string matchText = automation::ToUtf32(matchSourceText);
    const std::vector<Token> segment = Tokenize(segmentText);
    const std::vector<Token> match = Tokenize(std::u32string_view(matchText));
    std::vector<DifferencePiece> pieces;
    std::size_t i = 0, j = 0;
    for (Step step : AlignTokens(segment, match)) {
        switch (step) {
        case Step::Keep: Append(pieces, DifferenceKind::Same, SpanOf(matchText, match, i++)); ++j; break;
        case Step::Substitute:
            Append(pieces, DifferenceKind::Changed, SpanOf(matchText, match, i++), InsertedWord(segment[j++]));
            break;
        case Step::DeleteFromMatch: Append(pieces, DifferenceKind::Deleted, SpanOf(matchText, match, i++)); break;
        case Step::InsertFromSegment: {
            // A word put after one that no blank follows gets a blank before it.
            const bool joined = !pieces.empty() && !pieces.back().text.empty() && pieces.back().text.back() != ' ' &&
                                pieces.back().kind != DifferenceKind::Inserted;
            Append(pieces, DifferenceKind::Inserted, (joined ? U" " : U"") + InsertedWord(segment[j++]));
            break;
        }
        }
    }
    if (match.empty() && !matchText.empty()) Append(pieces, DifferenceKind::Same, matchText);
    for (DifferencePiece& piece : pieces) {
        // The changed words' replacement ends in the blank the match's words already carry.
        if (piece.kind == DifferenceKind::Changed && !piece.replacement.empty()) piece.replacement.pop_back();
    }
    return pieces;
}

std::string DifferencesAsText(const std::vector<DifferencePiece>& pieces) {
    std::string line;
    for (const DifferencePiece& piece : pieces) {
        // The blanks stay outside the brackets, so the line reads as the text does.
        std::string text = piece.text;
        std::string trailing;
        while (!text.empty() && text.front() == ' ') {
            line += ' ';
            text.erase(0, 1);
        }
        while (!text.empty() && text.back() == ' ') {
            trailing += ' ';
            text.pop_back();
        }
        switch (piece.kind) {
        case DifferenceKind::Same: line += text; break;
        case DifferenceKind::Inserted: line += "[+" + text + "]"; break;
        case DifferenceKind::Deleted: line += "[-" + text + "]"; break;
        case DifferenceKind::Changed: line += "[" + text + "=>" + piece.replacement + "]"; break;
        }
        line += trailing;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

std::vector<TextRange> PhraseOccurrences(const std::string& text, const std::string& phrase) {
    const std::vector<Token> words = Tokenize(text);
    const std::vector<Token> wanted = Tokenize(phrase);
    std::vector<TextRange> ranges;
    if (wanted.empty() || wanted.size() > words.size()) return ranges;
    for (std::size_t i = 0; i + wanted.size() <= words.size(); ++i) {
        bool found = true;
        for (std::size_t k = 0; k < wanted.size() && found; ++k) found = words[i + k].key == wanted[k].key;
        if (!found) continue;
        ranges.push_back({words[i].begin, words[i + wanted.size() - 1].end});
        i += wanted.size() - 1;
    }
    return ranges;
}

}  // namespace corvane
