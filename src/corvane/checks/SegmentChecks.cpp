// The text checks of one segment. Everything is compared as multisets: a number, code or
// placeable that moved within the segment is still there.
#include "corvane/checks/SegmentChecks.h"

#include <algorithm>
#include <map>

#include "automation/Utf8.h"
#include "corvane/Placeables.h"
#include "corvane/Segment.h"
#include "corvane/Text.h"

namespace corvane::checks {
namespace {

using Counts = std::map<std::string, int>;

constexpr const char* kUnnamedFormat = "format";

bool HasLetters(std::u32string_view text) {
    return std::any_of(text.begin(), text.end(), [](char32_t c) { return ClassOf(c) == CharClass::Letter; });
}

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u00A0' || c == U'\u202F' || c == U'\u2009' || c == U'\v'; }

std::u32string Trimmed(std::u32string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return std::u32string(text.substr(begin, end - begin));
}

Finding Make(Check check, Severity severity, Problem problem, std::vector<std::string> values = {}) {
    return Finding{check, severity, problem, std::move(values)};
}

// One finding per value in `a` more often than in `b`, in the order the values were first seen.
void ReportSurplus(const std::vector<std::string>& order, const Counts& a, const Counts& b, Check check, Problem problem,
                   std::vector<Finding>& out) {
    Counts reported;
    for (const std::string& key : order) {
        const auto inB = b.find(key);
        const int surplus = a.at(key) - (inB == b.end() ? 0 : inB->second);
        if (surplus > reported[key]) {
            ++reported[key];
            out.push_back(Make(check, Severity::Error, problem, {key}));
        }
    }
}

// Counts and the first-seen order of keys.
struct Tally {
    Counts counts;
    std::vector<std::string> order;
    void Add(const std::string& key) {
        order.push_back(key);
        ++counts[key];
    }
};

void CompareTallies(const Tally& source, const Tally& target, Check check, Problem missing, Problem added,
                    std::vector<Finding>& out) {
    ReportSurplus(source.order, source.counts, target.counts, check, missing, out);
    ReportSurplus(target.order, target.counts, source.counts, check, added, out);
}

bool Translated(const SegmentPair& pair) {
    return pair.target && !Trimmed(automation::ToUtf32(pair.target->Text())).empty();
}

// ---- numbers

Tally NumbersOf(const std::string& text, const NumberStyle& style, std::map<std::string, std::string>& written) {
    const std::u32string wide = automation::ToUtf32(text);
    Tally tally;
    for (const FoundNumber& number : ReadNumbers(wide, style)) {
        const std::string key = number.ValueKey() + (number.HasPercent() ? "%" : "");
        written.emplace(key, automation::ToUtf8(wide.substr(number.begin, number.percentEnd - number.begin)));
        tally.Add(key);
    }
    return tally;
}

// ---- placeables

bool IsPrintfFlag(char32_t c) { return c == U'-' || c == U'+' || c == U'#' || c == U'0'; }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

// The length of a printf conversion at `at` ("%s", "%-5.2f", "%1$s", "%ld"), 0 when there is none.
// "%%" is a literal percent sign; a percent sign after a digit ("50%d") is taken as a percent.
std::size_t PrintfAt(const std::u32string& text, std::size_t at) {
    if (text[at] != U'%' || (at > 0 && IsDigit(text[at - 1]))) return 0;
    std::size_t i = at + 1;
    std::size_t digits = i;
    while (digits < text.size() && IsDigit(text[digits])) ++digits;
    if (digits > i && digits < text.size() && text[digits] == U'$') i = digits + 1;
    while (i < text.size() && IsPrintfFlag(text[i])) ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    if (i < text.size() && text[i] == U'.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i;
    }
    while (i < text.size() && std::u32string_view(U"hlLqjzt").find(text[i]) != std::u32string_view::npos) ++i;
    if (i >= text.size() || std::u32string_view(U"diouxXeEfFgGaAcsp@").find(text[i]) == std::u32string_view::npos) return 0;
    // "%s" inside a word ("50%sale") is still a conversion; one followed by letters ("%draft") is not.
    if (i + 1 < text.size() && IsAsciiLetter(text[i + 1])) return 0;
    return i + 1 - at;
}

// "{0}", "{1:N2}", "{name}": a brace, a name or index, an optional format, a closing brace.
std::size_t BracePlaceholderAt(const std::u32string& text, std::size_t at) {
    if (text[at] != U'{') return 0;
    std::size_t i = at + 1;
    while (i < text.size() && (IsAsciiLetter(text[i]) || IsDigit(text[i]) || text[i] == U'_')) ++i;
    if (i == at + 1) return 0;
    if (i < text.size() && (text[i] == U':' || text[i] == U',')) {
        while (i < text.size() && text[i] != U'}' && text[i] != U'{' && i - at < 64) ++i;
    }
    return i < text.size() && text[i] == U'}' ? i + 1 - at : 0;
}

Tally PlaceablesOf(const std::string& text) {
    Tally tally;
    for (const Placeable& placeable : FindPlaceables(Segment::FromText(text))) {
        if (placeable.kind == PlaceableKind::Url || placeable.kind == PlaceableKind::Email) tally.Add(placeable.text);
    }
    for (const std::string& placeholder : PlaceholdersIn(automation::ToUtf32(text))) tally.Add(placeholder);
    return tally;
}

// ---- punctuation

bool IsEndPunctuation(char32_t c) { return std::u32string_view(U".!?:;…。！？：；").find(c) != std::u32string_view::npos; }
bool IsClosingMark(char32_t c) { return std::u32string_view(U")]}\"'»›”’“").find(c) != std::u32string_view::npos; }

// The same mark in the full-width forms of East Asian scripts reads as the plain one.
char32_t PlainMark(char32_t c) {
    switch (c) {
    case U'。': return U'.';
    case U'！': return U'!';
    case U'？': return U'?';
    case U'：': return U':';
    case U'；': return U';';
    default: return c;
    }
}

// The text's end punctuation, closing quotes and brackets passed over: "...", "…", "?", or empty.
std::u32string EndPunctuation(const std::u32string& trimmed) {
    std::size_t end = trimmed.size();
    while (end > 0 && (IsClosingMark(trimmed[end - 1]) || IsSpace(trimmed[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && IsEndPunctuation(trimmed[begin - 1])) --begin;
    std::u32string marks;
    for (std::size_t i = begin; i < end; ++i) marks += PlainMark(trimmed[i]);
    if (marks == U"...") marks = U"…";
    return marks;
}

bool HasDoubledSpace(const std::u32string& trimmed) {
    for (std::size_t i = 1; i < trimmed.size(); ++i) {
        if (trimmed[i] == U' ' && trimmed[i - 1] == U' ') return true;
    }
    return false;
}

// The first bracket of the text that has no partner, or 0.
char32_t UnpairedBracketIn(const std::u32string& text) {
    std::u32string open;
    for (char32_t c : text) {
        if (c == U'(' || c == U'[' || c == U'{') {
            open += c;
        } else if (c == U')' || c == U']' || c == U'}') {
            const char32_t partner = c == U')' ? U'(' : c == U']' ? U'[' : U'{';
            if (open.empty() || open.back() != partner) return c;
            open.pop_back();
        }
    }
    return open.empty() ? 0 : open.front();
}

// The first quote mark that has no partner, or 0. Curly double quotes pair in any order ("“…”",
// "„…“", "”…”" are all written), so only their number is counted.
char32_t UnpairedQuoteIn(const std::u32string& text) {
    int straight = 0, curly = 0, guillemets = 0;
    char32_t firstCurly = 0;
    for (char32_t c : text) {
        if (c == U'"') ++straight;
        if (c == U'“' || c == U'”' || c == U'„') {
            if (!firstCurly) firstCurly = c;
            ++curly;
        }
        if (c == U'«') ++guillemets;
        if (c == U'»') --guillemets;
    }
    if (straight % 2) return U'"';
    if (curly % 2) return firstCurly;
    if (guillemets > 0) return U'«';
    if (guillemets < 0) return U'»';
    return 0;
}

std::string Utf8(std::u32string_view text) { return automation::ToUtf8(text); }

}  // namespace

std::vector<std::string> PlaceholdersIn(const std::u32string& text) {
    std::vector<std::string> found;
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == U'%' && at + 1 < text.size() && text[at + 1] == U'%') {
            at += 2;
            continue;
        }
        std::size_t length = PrintfAt(text, at);
        if (!length) length = BracePlaceholderAt(text, at);
        if (length) {
            found.push_back(automation::ToUtf8(std::u32string_view(text).substr(at, length)));
            at += length;
        } else {
            ++at;
        }
    }
    return found;
}

std::vector<Finding> CheckUntranslated(const SegmentPair& pair) {
    if (!pair.source.HasWords()) return {};
    const std::u32string source = Trimmed(automation::ToUtf32(pair.source.Text()));
    if (!HasLetters(source)) return {};
    const std::u32string target = pair.target ? Trimmed(automation::ToUtf32(pair.target->Text())) : std::u32string();
    if (target.empty()) return {Make(Check::Untranslated, Severity::Error, Problem::TargetEmpty)};
    if (target == source) return {Make(Check::Untranslated, Severity::Warning, Problem::TargetSameAsSource)};
    return {};
}

std::vector<Finding> CheckNumbers(const SegmentPair& pair) {
    if (!pair.target) return {};
    std::map<std::string, std::string> sourceWritten, targetWritten;
    // Fields read as the values they show, on both sides alike.
    const Tally source = NumbersOf(pair.source.PlainText(), pair.sourceNumbers, sourceWritten);
    const Tally target = NumbersOf(pair.target->PlainText(), pair.targetNumbers, targetWritten);
    std::vector<Finding> out;
    CompareTallies(source, target, Check::Numbers, Problem::NumberMissing, Problem::NumberAdded, out);
    // Name the number as the text the finding is about writes it.
    for (Finding& finding : out) {
        const auto& written = finding.problem == Problem::NumberMissing ? sourceWritten : targetWritten;
        finding.values.front() = written.at(finding.values.front());
    }
    return out;
}

std::vector<Finding> CheckCodes(const SegmentPair& pair) {
    if (!pair.target) return {};
    // A code is known by what it does ("bold", "line break", "field"): the target's own codes
    // have their own ids. Closing codes say nothing their opening code has not said.
    // A source that reached us as text (a kept source does not keep its fields) shows a field's
    // value as text: a field of the target showing that text is the source's own.
    const std::string sourceText = pair.source.Text();
    const bool sourceHasFields = std::any_of(pair.source.Pieces().begin(), pair.source.Pieces().end(),
                                             [](const CodedPiece& p) { return p.isCode && p.code.role == CodeRole::Field; });
    auto tally = [&](const CodedText& text, bool isTarget) {
        Tally codes;
        for (const CodedPiece& piece : text.Pieces()) {
            if (!piece.isCode || piece.code.kind == CodeKind::Close) continue;
            // A format that differs in nothing a reader is told of (the add-in names such a code
            // "format") is no formatting a translator could keep or lose.
            if (piece.code.role == CodeRole::Format && piece.code.display == kUnnamedFormat) continue;
            if (isTarget && piece.code.role == CodeRole::Field && !sourceHasFields && !piece.code.equiv.empty() &&
                sourceText.find(piece.code.equiv) != std::string::npos) {
                continue;
            }
            codes.Add(piece.code.display);
        }
        return codes;
    };
    std::vector<Finding> out;
    CompareTallies(tally(pair.source, false), tally(*pair.target, true), Check::Codes, Problem::CodeMissing,
                   Problem::CodeAdded, out);
    return out;
}

std::vector<Finding> CheckPlaceables(const SegmentPair& pair) {
    if (!pair.target) return {};
    std::vector<Finding> out;
    CompareTallies(PlaceablesOf(pair.source.PlainText()), PlaceablesOf(pair.target->PlainText()), Check::Placeables,
                   Problem::PlaceableMissing, Problem::PlaceableAdded, out);
    return out;
}

std::vector<Finding> CheckTerms(const SegmentPair& pair) {
    if (!pair.target || pair.terms.empty()) return {};
    // A source term may have several entries: any one of their targets will do. The glossary's
    // entry is the form looked for; inflected forms are entries of their own.
    const std::u32string target = FoldText(automation::ToUtf32(pair.target->Text()));
    std::vector<std::string> sources;
    std::map<std::string, bool> used;
    for (const TermPair& term : pair.terms) {
        if (!used.count(term.source)) sources.push_back(term.source);
        const std::u32string wanted = FoldText(automation::ToUtf32(term.target));
        used[term.source] = used[term.source] || (!wanted.empty() && target.find(wanted) != std::u32string::npos);
    }
    std::vector<Finding> out;
    for (const std::string& source : sources) {
        if (used[source]) continue;
        const auto entry = std::find_if(pair.terms.begin(), pair.terms.end(), [&](const TermPair& t) { return t.source == source; });
        out.push_back(Make(Check::Terms, Severity::Warning, Problem::TermMissing, {source, entry->target}));
    }
    return out;
}

std::vector<Finding> CheckPunctuation(const SegmentPair& pair) {
    if (!pair.target) return {};
    const std::u32string source = automation::ToUtf32(pair.source.Text());
    const std::u32string target = automation::ToUtf32(pair.target->Text());
    if (Trimmed(target).empty()) return {};
    std::vector<Finding> out;
    auto warn = [&](Problem problem, std::vector<std::string> values = {}) {
        out.push_back(Make(Check::Punctuation, Severity::Warning, problem, std::move(values)));
    };
    auto startsWithSpace = [](const std::u32string& t) { return !t.empty() && IsSpace(t.front()); };
    auto endsWithSpace = [](const std::u32string& t) { return !t.empty() && IsSpace(t.back()); };
    if (startsWithSpace(source) != startsWithSpace(target)) warn(Problem::LeadingSpaceDiffers);
    if (endsWithSpace(source) != endsWithSpace(target)) warn(Problem::TrailingSpaceDiffers);
    const std::u32string sourceTrimmed = Trimmed(source), targetTrimmed = Trimmed(target);
    if (HasDoubledSpace(targetTrimmed) && !HasDoubledSpace(sourceTrimmed)) warn(Problem::DoubledSpace);
    const std::u32string sourceEnd = EndPunctuation(sourceTrimmed), targetEnd = EndPunctuation(targetTrimmed);
    if (sourceEnd != targetEnd) warn(Problem::EndPunctuationDiffers, {Utf8(sourceEnd), Utf8(targetEnd)});
    // Only the translation's own faults: a source that is unpaired already is left to its author.
    if (const char32_t bracket = UnpairedBracketIn(targetTrimmed); bracket && !UnpairedBracketIn(sourceTrimmed)) {
        warn(Problem::UnpairedBracket, {automation::ToUtf8(bracket)});
    }
    if (const char32_t quote = UnpairedQuoteIn(targetTrimmed); quote && !UnpairedQuoteIn(sourceTrimmed)) {
        warn(Problem::UnpairedBracket, {automation::ToUtf8(quote)});
    }
    return out;
}

std::vector<Finding> CheckSegment(const SegmentPair& pair, const CheckSet& checks) {
    std::vector<Finding> out;
    auto add = [&](Check check, std::vector<Finding> (*run)(const SegmentPair&)) {
        if (!checks.Has(check)) return;
        for (Finding& finding : run(pair)) out.push_back(std::move(finding));
    };
    add(Check::Untranslated, CheckUntranslated);
    if (!Translated(pair)) return out;
    add(Check::Numbers, CheckNumbers);
    add(Check::Codes, CheckCodes);
    add(Check::Placeables, CheckPlaceables);
    add(Check::Terms, CheckTerms);
    add(Check::Punctuation, CheckPunctuation);
    return out;
}

}  // namespace corvane::checks
