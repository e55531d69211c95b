// Putting a segment's numbers into a near-exact match's translation.
#include "corvane/NumberTransfer.h"

#include <algorithm>

#include "automation/Utf8.h"
#include "corvane/Text.h"

namespace corvane {
namespace {

// A text with its numbers taken out: what must be equal for two texts to differ only in them.
std::u32string Skeleton(const std::u32string& text, const std::vector<FoundNumber>& numbers) {
    // The copy keeps a number's percent sign and the space before it, because each cut ends at
    // number.end and not at percentEnd. So "8%" and "8 %" leave different skeletons.
    std::u32string out;
    std::size_t at = 0;
    for (const FoundNumber& number : numbers) {
        out.append(text, at, number.begin - at);
        // The mark keeps the place of each number. Without it "(5) ()" and "() (5)" would both
        // come out as "() ()".
        out += U'\uFFFC';
        at = number.end;
    }
    out.append(text, at);
    return out;
}

// The text as matching reads it: composed, every line end one break (one for one, so that
// positions stay), without the line ends that open or close it.
std::u32string Compared(const std::string& utf8) {
    // Composing comes first because it may change the number of code points; positions in the
    // result refer to the composed text.
    std::u32string text = ComposeText(automation::ToUtf32(utf8));
    for (char32_t& c : text)
        if (IsLineBreak(c)) c = U'\n';
    while (!text.empty() && IsLineBreak(text.back())) text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && IsLineBreak(text[first])) ++first;
    // Dropping leading line ends shifts positions, which TransferNumbers makes up for with
    // queryOffset.
    return text.substr(first);
}

// Counts by value, not by spelling: "1,000" and "1000" in an English text are two occurrences of
// the same key.
std::size_t CountOf(const std::vector<FoundNumber>& numbers, const std::string& key) {
    return static_cast<std::size_t>(
        std::count_if(numbers.begin(), numbers.end(), [&](const FoundNumber& n) { return n.ValueKey() == key; }));
}

std::string Utf8Of(std::u32string_view text, std::size_t begin, std::size_t end) {
    return automation::ToUtf8(std::u32string(text.substr(begin, end - begin)));
}

// A known language's percent sign is written anew with the number, with its spacing; another's
// stays as the translation has it.
bool TakesPercent(const FoundNumber& number, const NumberStyle& style) { return style.known && number.HasPercent(); }

}  // namespace

// NotReplaced always comes with at least one Repeated or Missing change, so the list after the
// prefix is not empty.
std::string NumberTransfer::Note() const {
    std::string note;
    if (outcome == Outcome::None) return note;
    note = Replaced() ? "numbers replaced: " : "numbers not replaced: ";
    bool first = true;
    for (const NumberChange& change : changes) {
        // When nothing was replaced, numbers that could have been placed are passed over, and only
        // the obstacles are named.
        if (!Replaced() && change.placement == NumberChange::Placement::Replaced) continue;
        if (!first) note += ", ";
        first = false;
        switch (change.placement) {
        case NumberChange::Placement::Replaced: note += change.from + " \u2192 " + change.to; break;
        case NumberChange::Placement::Repeated: note += change.from + " appears more than once"; break;
        case NumberChange::Placement::Missing: note += change.from + " is not in the translation"; break;
        }
    }
    return note;
}

// Pairs the numbers of both sources by index, looks up each changed value in the translation and
// collects one edit for it. It is all or nothing: a single number that cannot be placed discards
// every edit.
NumberTransfer TransferNumbers(const std::string& segment, const std::string& unitSource, const std::string& unitTarget,
                               const std::string& sourceLanguage, const std::string& targetLanguage) {
    NumberTransfer transfer;
    const NumberStyle sourceStyle = NumberStyleOf(sourceLanguage);
    transfer.targetStyle = NumberStyleOf(targetLanguage);
    const std::u32string query = Compared(segment);
    const std::u32string source = Compared(unitSource);
    const std::vector<FoundNumber> queryNumbers = ReadNumbers(query, sourceStyle);
    const std::vector<FoundNumber> sourceNumbers = ReadNumbers(source, sourceStyle);
    // Equal counts and skeletons are what allow queryNumbers[i] and sourceNumbers[i] to be paired
    // below. Leaving here keeps the default outcome None.
    if (queryNumbers.size() != sourceNumbers.size() || Skeleton(query, queryNumbers) != Skeleton(source, sourceNumbers))
        return transfer;
    // The translation is neither composed nor trimmed, so the numbers are counted in the text as
    // stored, the way SpansIn counts them again.
    const std::u32string target = automation::ToUtf32(unitTarget);
    const std::vector<FoundNumber> targetNumbers = ReadNumbers(target, transfer.targetStyle);
    transfer.targetNumberCount = targetNumbers.size();
    // The segment's text positions, for the formats of its numbers: they are counted in the
    // segment's own text, which only the closing line ends (dropped above) may follow.
    const std::size_t queryOffset = [&] {
        // Must compose as Compared does, or the offset would not fit. With two leading line ends,
        // a number at 3 in query is at 5 in the segment.
        const std::u32string whole = ComposeText(automation::ToUtf32(segment));
        std::size_t first = 0;
        while (first < whole.size() && IsLineBreak(whole[first])) ++first;
        return first;
    }();
    bool allPlaced = true;
    for (std::size_t i = 0; i < sourceNumbers.size(); ++i) {
        const FoundNumber& was = sourceNumbers[i];
        const FoundNumber& is = queryNumbers[i];
        const std::string key = was.ValueKey();
        // Same value, other spelling ("1000" against "1,000"): the translation's number stays as
        // it is.
        if (key == is.ValueKey()) continue;
        NumberChange change;
        const std::size_t inTarget = CountOf(targetNumbers, key);
        // With "5 of 5" turned into "6 of 5", nothing tells which 5 of the translation to change.
        // A repeat in the source is reported as Repeated even if the translation lacks the number.
        if (CountOf(sourceNumbers, key) != 1 || inTarget > 1) change.placement = NumberChange::Placement::Repeated;
        else if (inTarget == 0) change.placement = NumberChange::Placement::Missing;
        if (change.placement != NumberChange::Placement::Replaced) {
            // The loop goes on after a failure so that Note can name every obstacle.
            allPlaced = false;
            change.from = Utf8Of(source, was.begin, was.percentEnd);
            change.to = Utf8Of(query, is.begin, is.percentEnd);
            transfer.changes.push_back(std::move(change));
            continue;
        }
        // Exactly one number with this key was counted above, so the search cannot end at end().
        const auto place = std::find_if(targetNumbers.begin(), targetNumbers.end(),
                                        [&](const FoundNumber& n) { return n.ValueKey() == key; });
        NumberTransfer::Edit edit;
        // An index is kept rather than a position, since SpansIn may be given another copy of the
        // text where positions differ.
        edit.targetNumber = static_cast<std::size_t>(place - targetNumbers.begin());
        edit.segmentBegin = queryOffset + is.begin;
        edit.segmentEnd = queryOffset + is.end;
        // The translation's number decides about the percent sign, not the segment's. In German,
        // "8 %" with a segment's "15%" becomes "15", a no-break space and "%"; where the
        // translation has no sign after the number, none is added.
        edit.text = WriteNumber(is, transfer.targetStyle, TakesPercent(*place, transfer.targetStyle),
                                std::u32string_view(query).substr(is.begin, is.end - is.begin));
        change.from = Utf8Of(target, place->begin, place->percentEnd);
        change.to = automation::ToUtf8(edit.text);
        transfer.changes.push_back(std::move(change));
        transfer.edits.push_back(std::move(edit));
    }
    if (transfer.changes.empty()) return transfer;  // the same numbers written otherwise
    transfer.outcome = allPlaced ? NumberTransfer::Outcome::Replaced : NumberTransfer::Outcome::NotReplaced;
    // The changes stay for Note; only the edits go, so no partly replaced translation can be
    // built.
    if (!allPlaced) transfer.edits.clear();
    return transfer;
}

// Reads the numbers again with the style the transfer was made with; another style could split the
// text differently and make the indexes point elsewhere.
std::vector<NumberSpan> SpansIn(std::u32string_view target, const NumberTransfer& transfer) {
    std::vector<NumberSpan> spans;
    if (!transfer.Replaced()) return spans;
    const std::vector<FoundNumber> numbers = ReadNumbers(target, transfer.targetStyle);
    // An equal count also keeps every edit.targetNumber within the vector.
    if (numbers.size() != transfer.targetNumberCount) return spans;
    for (const NumberTransfer::Edit& edit : transfer.edits) {
        const FoundNumber& number = numbers[edit.targetNumber];
        // The span takes in the old percent sign exactly when the style writes its own; otherwise
        // the sign would appear twice.
        spans.push_back({number.begin, TakesPercent(number, transfer.targetStyle) ? number.percentEnd : number.end, edit.text,
                         edit.segmentBegin, edit.segmentEnd});
    }
    // If "8" became "15" first, a later "2024" would have moved by one and its span would miss.
    // Spans never overlap, as each edit has a different number.
    std::sort(spans.begin(), spans.end(), [](const NumberSpan& a, const NumberSpan& b) { return a.begin > b.begin; });
    return spans;
}

std::string OfferedText(const std::string& target, const NumberTransfer& transfer) {
    if (!transfer.Replaced()) return target;
    std::u32string text = automation::ToUtf32(target);
    // Relies on the descending order from SpansIn. If the number count does not fit, there are no
    // spans and nothing is replaced.
    for (const NumberSpan& span : SpansIn(text, transfer)) text.replace(span.begin, span.end - span.begin, span.text);
    return automation::ToUtf8(text);
}

}  // namespace corvane
