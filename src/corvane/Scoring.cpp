// Match values: the three tiers described in Scoring.h.
#include "corvane/Scoring.h"

#include <algorithm>
#include <cmath>

#include "automation/Utf8.h"
#include "corvane/ReplacementCost.h"
#include "corvane/Text.h"

namespace corvane {
namespace {

// Floating-point slack so that values computed from sums of 0.75 and quarters never fall a
// point short of what exact arithmetic gives.
constexpr double kSlack = 1e-9;
constexpr char kNumberClass[] = "\x01#";
constexpr char kSeparator = '\x1f';

// Whitespace with every line end in one form: a paragraph mark from RTF (CR), a line from a TMX
// file (LF), CR LF, a vertical tab or a line separator all read as the same break.
std::u32string OneLineEnd(std::u32string_view whitespace) {
    std::u32string out;
    for (std::size_t i = 0; i < whitespace.size(); ++i) {
        const char32_t c = whitespace[i];
        if (!IsLineBreak(c)) {
            out += c;
            continue;
        }
        out += U'\n';
        if (c == U'\r' && i + 1 < whitespace.size() && whitespace[i + 1] == U'\n') ++i;
    }
    return out;
}

// The same without the line ends that open or close the segment: RTF ends its last paragraph
// with a paragraph mark that a plain text does not have.
std::u32string WithoutOuterLineEnds(std::u32string whitespace) {
    const auto isBreak = [](char32_t c) { return c == U'\n'; };
    while (!whitespace.empty() && isBreak(whitespace.back())) whitespace.pop_back();
    const auto first = std::find_if_not(whitespace.begin(), whitespace.end(), isBreak);
    return std::u32string(first, whitespace.end());
}

// The whitespace between tokens (and before the first, after the last).
std::vector<std::u32string> Gaps(const std::u32string& text, const std::vector<Token>& tokens) {
    std::vector<std::u32string> gaps;
    uint32_t at = 0;
    for (const Token& token : tokens) {
        gaps.push_back(OneLineEnd(std::u32string_view(text).substr(at, token.begin - at)));
        at = token.end;
    }
    gaps.push_back(OneLineEnd(std::u32string_view(text).substr(std::min<std::size_t>(at, text.size()))));
    gaps.front() = WithoutOuterLineEnds(gaps.front());
    gaps.back() = WithoutOuterLineEnds(gaps.back());
    return gaps;
}

// The runs of a format signature ("4:b;10:;"): lengths in code points and their attributes.
struct SignatureRun {
    std::size_t length = 0;
    std::string_view attributes;
};

std::vector<SignatureRun> RunsOfSignature(std::string_view signature) {
    std::vector<SignatureRun> runs;
    while (!signature.empty()) {
        const std::size_t colon = signature.find(':');
        const std::size_t end = signature.find(';');
        if (colon == std::string_view::npos || end == std::string_view::npos || colon > end) return {};
        SignatureRun run;
        for (char c : signature.substr(0, colon)) {
            if (c < '0' || c > '9') return {};
            run.length = run.length * 10 + static_cast<std::size_t>(c - '0');
        }
        run.attributes = signature.substr(colon + 1, end - colon - 1);
        runs.push_back(run);
        signature.remove_prefix(end + 1);
    }
    return runs;
}

// The attributes of a run one by one: a letter (b, i, u ...) with the number that follows it,
// if any ("o33" a baseline offset, "f1" the second font, size and colour of the segment).
std::vector<std::string_view> AttributePieces(std::string_view attributes) {
    std::vector<std::string_view> pieces;
    for (std::size_t i = 0; i < attributes.size();) {
        std::size_t j = i + 1;
        while (j < attributes.size() && !(attributes[j] >= 'a' && attributes[j] <= 'z')) ++j;
        pieces.push_back(attributes.substr(i, j - i));
        i = j;
    }
    return pieces;
}

}  // namespace

std::string FormattingWithinSegment(const Segment& segment) {
    const std::string& signature = segment.FormatSignature();
    if (signature.empty()) return signature;
    const std::vector<SignatureRun> runs = RunsOfSignature(signature);
    // A signature that cannot be read is compared as it is.
    if (runs.empty()) return signature;
    std::u32string text = automation::ToUtf32(segment.Text());
    // A closing paragraph mark is no part of the segment (the signature leaves it out too).
    while (!text.empty() && IsLineBreak(text.back())) text.pop_back();
    // Each code point's attributes, as the signature's runs give them.
    std::vector<std::vector<std::string_view>> attributes(text.size());
    std::size_t at = 0;
    for (const SignatureRun& run : runs) {
        const std::vector<std::string_view> pieces = AttributePieces(run.attributes);
        for (std::size_t end = std::min(at + run.length, text.size()); at < end; ++at) attributes[at] = pieces;
    }
    const auto isInk = [&](std::size_t i) { return ClassOf(text[i]) != CharClass::Space && !IsLineBreak(text[i]); };
    // What every visible character has is the paragraph's.
    std::optional<std::vector<std::string_view>> common;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isInk(i)) continue;
        if (!common) {
            common = attributes[i];
            continue;
        }
        std::erase_if(*common, [&](std::string_view piece) {
            return std::find(attributes[i].begin(), attributes[i].end(), piece) == attributes[i].end();
        });
    }
    if (!common) return {};
    // The rest, with whitespace taking the format of the text before it (or after it, at the
    // start): how blanks are formatted is not seen.
    std::vector<std::string> own(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isInk(i)) continue;
        for (std::string_view piece : attributes[i])
            if (std::find(common->begin(), common->end(), piece) == common->end()) own[i] += piece;
    }
    std::optional<std::size_t> lastInk;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (isInk(i)) lastInk = i;
        else if (lastInk) own[i] = own[*lastInk];
    }
    std::size_t firstInk = 0;
    while (!isInk(firstInk)) ++firstInk;  // there is one: `common` was set from it
    for (std::size_t i = 0; i < firstInk; ++i) own[i] = own[firstInk];
    std::string within;
    std::size_t runCount = 0;
    for (std::size_t i = 0; i < own.size(); ++runCount) {
        std::size_t j = i + 1;
        while (j < own.size() && own[j] == own[i]) ++j;
        within += std::to_string(j - i) + ":" + own[i] + ";";
        i = j;
    }
    return runCount <= 1 ? std::string() : within;
}

std::string LooseKey(const std::vector<Token>& tokens) {
    std::string key;
    for (const Token& token : tokens) {
        if (token.kind == TokenKind::Punctuation) continue;
        key += token.kind == TokenKind::Number ? std::string(kNumberClass) : automation::ToUtf8(token.key);
        key += kSeparator;
    }
    return key;
}

void LooseKeyHasher::Add(TokenKind kind, std::u32string_view key) {
    if (kind == TokenKind::Punctuation) return;
    if (kind == TokenKind::Number) {
        for (unsigned char c : std::string_view(kNumberClass)) Byte(c);
    } else {
        // The key's UTF-8 bytes; ASCII is its own encoding and needs no string made for it.
        for (char32_t c : key) {
            if (c < 0x80) {
                Byte(static_cast<unsigned char>(c));
                continue;
            }
            for (unsigned char byte : automation::ToUtf8(c)) Byte(byte);
        }
    }
    Byte(static_cast<unsigned char>(kSeparator));
}

uint64_t LooseKeyHash(const std::vector<Token>& tokens) {
    LooseKeyHasher hasher;
    for (const Token& token : tokens) hasher.Add(token.kind, token.key);
    return hasher.Value();
}

uint64_t LooseKeyHashOfText(std::string_view utf8) {
    LooseKeyHasher hasher;
    ForEachTokenKey(utf8, [&](TokenKind kind, std::u32string_view key) { hasher.Add(kind, key); });
    return hasher.Value();
}

std::optional<Differences> CompareNearExact(const Segment& a, const std::vector<Token>& aTokens, const Segment& b,
                                            const std::vector<Token>& bTokens) {
    if (LooseKey(aTokens) != LooseKey(bTokens)) return std::nullopt;
    Differences d;
    std::vector<std::u32string> aPunct, bPunct;
    for (const Token& t : aTokens)
        if (t.kind == TokenKind::Punctuation) aPunct.push_back(t.text);
    for (const Token& t : bTokens)
        if (t.kind == TokenKind::Punctuation) bPunct.push_back(t.text);
    d.punctuation = aPunct != bPunct;
    // Equal loose keys pair the words and numbers of both sides one to one.
    std::vector<const Token*> aWords, bWords;
    for (const Token& t : aTokens)
        if (t.kind != TokenKind::Punctuation) aWords.push_back(&t);
    for (const Token& t : bTokens)
        if (t.kind != TokenKind::Punctuation) bWords.push_back(&t);
    for (std::size_t i = 0; i < aWords.size() && i < bWords.size(); ++i) {
        if (aWords[i]->text == bWords[i]->text) continue;
        // The same number in other digits (full-width ones) is a difference of form, like case.
        if (aWords[i]->kind == TokenKind::Number && aWords[i]->key != bWords[i]->key) d.numbers = true;
        else d.letterCase = true;
    }
    if (!d.punctuation) {
        // Same tokens one to one: any remaining difference in the text lies in the gaps.
        const std::u32string aText = automation::ToUtf32(a.Text());
        const std::u32string bText = automation::ToUtf32(b.Text());
        d.whitespace = Gaps(aText, aTokens) != Gaps(bText, bTokens);
    } else {
        // Tokens differ in number: compare the gap pattern with every token removed.
        auto spaces = [](const Segment& s, const std::vector<Token>& tokens) {
            std::u32string out;
            for (const std::u32string& gap : Gaps(automation::ToUtf32(s.Text()), tokens)) out += gap;
            return out;
        };
        d.whitespace = spaces(a, aTokens) != spaces(b, bTokens);
    }
    d.tags = a.Tags() != b.Tags();
    d.formatting = FormattingWithinSegment(a) != FormattingWithinSegment(b);
    return d;
}

int NearExactScore(const Differences& differences, const ScoringPolicy& policy) {
    if (!differences.Any()) return kExactScore;
    int penalty = 0;
    if (differences.formatting) penalty += policy.formatting;
    if (differences.letterCase) penalty += policy.letterCase;
    if (differences.punctuation) penalty += policy.punctuation;
    if (differences.whitespace) penalty += policy.whitespace;
    if (differences.numbers) penalty += policy.numbers;
    if (differences.tags) penalty += policy.tags;
    return std::clamp(kExactScore - penalty, kNearExactFloor, kNearExactCeiling);
}

double SubstitutionCost(std::u32string_view a, std::u32string_view b) {
    if (a == b) return 0.0;
    return ReplacementCost(EditDistance(a, b), std::max(a.size(), b.size()));
}

double ComparisonWeight(std::size_t nWords, std::size_t mWords, std::size_t nMarks, std::size_t mMarks) {
    if (nWords != 0 || mWords != 0) return static_cast<double>(std::max(nWords, mWords));
    return kMarkWeight * static_cast<double>(std::max(nMarks, mMarks));
}

double MaximumDistance(double weight, int value) {
    // value <= floor(100 * (1 - D / W) + slack)  <=>  D <= (1 - (value - slack) / 100) * W
    return (1.0 - (value - kSlack) / 100.0) * weight + kSlack;
}

int FuzzyScore(double distance, double weight) {
    if (weight <= 0) return 0;
    const double similarity = 1.0 - distance / weight;
    const int value = static_cast<int>(std::floor(100.0 * similarity + kSlack));
    return std::clamp(value, 0, kFuzzyCeiling);
}

int FuzzyUpperBound(std::size_t n, std::size_t m, std::size_t common, std::size_t queryMarks, std::size_t unitMarks) {
    const std::size_t shorter = std::min(n, m);
    common = std::min(common, shorter);
    const double marks = static_cast<double>(std::max(queryMarks, unitMarks) - std::min(queryMarks, unitMarks));
    const double least = kMinSubstitutionCost * static_cast<double>(shorter - common) +
                         kIndelCost * static_cast<double>(std::max(n, m) - shorter) + kMarkWeight * kIndelCost * marks;
    return FuzzyScore(least, ComparisonWeight(n, m, queryMarks, unitMarks));
}

int FuzzyValue(const std::vector<Token>& a, const std::vector<Token>& b) {
    std::vector<std::u32string> keys;
    auto idOf = [&](const std::u32string& key) {
        const auto at = std::find(keys.begin(), keys.end(), key);
        if (at != keys.end()) return static_cast<uint32_t>(at - keys.begin());
        keys.push_back(key);
        return static_cast<uint32_t>(keys.size() - 1);
    };
    std::vector<uint32_t> aWords, aMarks, bWords, bMarks;
    for (const Token& t : a) (IsMark(t.kind) ? aMarks : aWords).push_back(idOf(t.key));
    for (const Token& t : b) (IsMark(t.kind) ? bMarks : bWords).push_back(idOf(t.key));
    const auto cost = [&](uint32_t x, uint32_t y) { return SubstitutionCost(keys[x], keys[y]); };
    const double words = TokenDistance(aWords.data(), aWords.size(), bWords.data(), bWords.size(), cost);
    const double marks = TokenDistance(aMarks.data(), aMarks.size(), bMarks.data(), bMarks.size(), cost);
    return FuzzyScore(words + kMarkWeight * marks,
                      ComparisonWeight(aWords.size(), bWords.size(), aMarks.size(), bMarks.size()));
}

}  // namespace corvane
