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

// The whitespace between tokens (and before the first, after the last), as written.
std::vector<std::u32string> Gaps(const std::u32string& text, const std::vector<Token>& tokens) {
    std::vector<std::u32string> gaps;
    uint32_t at = 0;
    for (const Token& token : tokens) {
        gaps.push_back(text.substr(at, token.begin - at));
        at = token.end;
    }
    gaps.push_back(text.substr(std::min<std::size_t>(at, text.size())));
    return gaps;
}

}  // namespace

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
        if (aWords[i]->kind == TokenKind::Number) d.numbers = true;
        else d.letterCase = true;
    }
    if (!d.punctuation) {
        // Same tokens one to one: any remaining difference in the text lies in the gaps.
        const std::u32string aText = automation::ToUtf32(a.Text());
        const std::u32string bText = automation::ToUtf32(b.Text());
        d.whitespace = Gaps(aText, aTokens) != Gaps(bText, bTokens);
    } else {
        // Tokens differ in number: compare the gap pattern with every token removed.
        auto spaces = [](const Segment& s) {
            std::u32string out;
            for (char32_t c : automation::ToUtf32(s.Text()))
                if (ClassOf(c) == CharClass::Space) out += c;
            return out;
        };
        d.whitespace = spaces(a) != spaces(b);
    }
    d.tags = a.Tags() != b.Tags();
    d.formatting = a.FormatSignature() != b.FormatSignature();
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

double MaximumDistance(std::size_t n, std::size_t m, int value) {
    // value <= floor(100 * (1 - D / L) + slack)  <=>  D <= (1 - (value - slack) / 100) * L
    const double longer = static_cast<double>(std::max(n, m));
    return (1.0 - (value - kSlack) / 100.0) * longer + kSlack;
}

int FuzzyScore(double distance, std::size_t n, std::size_t m) {
    const std::size_t longer = std::max(n, m);
    if (longer == 0) return 0;
    const double similarity = 1.0 - distance / static_cast<double>(longer);
    const int value = static_cast<int>(std::floor(100.0 * similarity + kSlack));
    return std::clamp(value, 0, kFuzzyCeiling);
}

int FuzzyUpperBound(std::size_t n, std::size_t m, std::size_t common) {
    const std::size_t shorter = std::min(n, m);
    common = std::min(common, shorter);
    const double least = kMinSubstitutionCost * static_cast<double>(shorter - common) +
                         kIndelCost * static_cast<double>(std::max(n, m) - shorter);
    return FuzzyScore(least, n, m);
}

}  // namespace corvane
