// The placeable finder: a small hand-written scanner (no regular expressions) that tries, at
// each place where a word may begin, a URL, an e-mail address, a date, a time and a number,
// in that order.
#include "corvane/Placeables.h"

#include <algorithm>

#include "automation/Utf8.h"
#include "corvane/Text.h"

namespace corvane {
namespace {

using Text = std::u32string;

// Only ASCII digits count, which is what lets NumberAt turn a character into its value by
// subtracting '0'.
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiAlnum(char32_t c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsWordLike(char32_t c) {
    const CharClass k = ClassOf(c);
    return k == CharClass::Letter || k == CharClass::Digit;
}
// Only the text is folded, so the prefix must be given already folded. A prefix that runs past the
// end of the text is no match.
bool StartsWithNoCase(const Text& text, std::size_t at, std::u32string_view prefix) {
    if (at + prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (FoldCase(text[at + i]) != prefix[i]) return false;
    return true;
}
// Digits from `at`; returns how many.
std::size_t Digits(const Text& text, std::size_t at, std::size_t most = 64) {
    // Callers pass a limit one above the longest run they accept, so a run that is too long shows
    // up as a wrong count: with a limit of 3, "2024" gives 3 and fails a test for one or two
    // digits.
    std::size_t n = 0;
    while (at + n < text.size() && n < most && IsDigit(text[at + n])) ++n;
    return n;
}
// Nothing is checked here: the caller must have counted the digits first. Callers pass at most
// two, so the value cannot overflow.
int NumberAt(const Text& text, std::size_t at, std::size_t count) {
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) value = value * 10 + static_cast<int>(text[at + i] - '0');
    return value;
}
bool EndsCleanly(const Text& text, std::size_t end) { return end >= text.size() || !IsWordLike(text[end]); }

std::size_t MatchUrl(const Text& text, std::size_t at) {
    static constexpr std::u32string_view kStarts[] = {U"https://", U"http://", U"ftp://", U"www."};
    bool starts = false;
    for (auto prefix : kStarts) starts = starts || StartsWithNoCase(text, at, prefix);
    if (!starts) return 0;
    std::size_t end = at;
    while (end < text.size() && ClassOf(text[end]) != CharClass::Space && text[end] != '<' && text[end] != '>' &&
           text[end] != '"')
        ++end;
    // Sentence punctuation after a URL belongs to the sentence.
    while (end > at && std::u32string_view(U".,;:!?)]}'").find(text[end - 1]) != std::u32string_view::npos) --end;
    return end - at > 4 ? end - at : 0;
}

std::size_t MatchEmail(const Text& text, std::size_t at) {
    auto isLocal = [](char32_t c) { return IsAsciiAlnum(c) || std::u32string_view(U"._%+-").find(c) != std::u32string_view::npos; };
    std::size_t i = at;
    while (i < text.size() && isLocal(text[i])) ++i;
    if (i == at || i >= text.size() || text[i] != '@') return 0;
    const std::size_t domainStart = ++i;
    while (i < text.size() && (IsAsciiAlnum(text[i]) || text[i] == '-' || text[i] == '.')) ++i;
    while (i > domainStart && text[i - 1] == '.') --i;  // a full stop after the address
    // Left at i, this means that the domain has no dot.
    std::size_t lastDot = i;
    for (std::size_t k = domainStart; k < i; ++k)
        if (text[k] == '.') lastDot = k;
    if (lastDot == i || lastDot == domainStart || i - lastDot - 1 < 2) return 0;
    for (std::size_t k = lastDot + 1; k < i; ++k)
        if (!((text[k] >= 'a' && text[k] <= 'z') || (text[k] >= 'A' && text[k] <= 'Z'))) return 0;
    return i - at;
}

// The length of the month is not looked at: 31 passes with month 2.
bool ValidDayMonth(int day, int month) { return day >= 1 && day <= 31 && month >= 1 && month <= 12; }

std::size_t MatchDate(const Text& text, std::size_t at) {
    // ISO: YYYY-MM-DD
    if (std::size_t y = Digits(text, at, 5); y == 4 && at + 4 < text.size() && text[at + 4] == '-') {
        std::size_t m = Digits(text, at + 5, 3);
        if ((m == 1 || m == 2) && at + 5 + m < text.size() && text[at + 5 + m] == '-') {
            // The day starts after four year digits, two hyphens and m month digits: in
            // "2024-3-15" m is 1, the day is at offset 7 and the whole match is 9 long.
            std::size_t d = Digits(text, at + 6 + m, 3);
            const std::size_t end = at + 6 + m + d;
            if ((d == 1 || d == 2) && ValidDayMonth(NumberAt(text, at + 6 + m, d), NumberAt(text, at + 5, m)) &&
                EndsCleanly(text, end))
                return end - at;
        }
    }
    // D.M.Y, D/M/Y or M/D/Y with the same separator twice and a 2- or 4-digit year.
    std::size_t a = Digits(text, at, 3);
    if (a < 1 || a > 2 || at + a >= text.size()) return 0;
    const char32_t separator = text[at + a];
    if (separator != '.' && separator != '/') return 0;
    std::size_t b = Digits(text, at + a + 1, 3);
    if (b < 1 || b > 2 || at + a + 1 + b >= text.size() || text[at + a + 1 + b] != separator) return 0;
    std::size_t c = Digits(text, at + a + 2 + b, 5);
    if (c != 2 && c != 4) return 0;
    const int first = NumberAt(text, at, a), second = NumberAt(text, at + a + 1, b);
    // Either order will do, as only the text is kept: "25/12/2024" passes day first, "12/25/2024"
    // month first, and "13/13/2024" neither way.
    if (!ValidDayMonth(first, second) && !ValidDayMonth(second, first)) return 0;
    const std::size_t end = at + a + 2 + b + c;
    return EndsCleanly(text, end) ? end - at : 0;
}

std::size_t MatchTime(const Text& text, std::size_t at) {
    std::size_t h = Digits(text, at, 3);
    if (h < 1 || h > 2 || at + h >= text.size() || text[at + h] != ':') return 0;
    std::size_t m = Digits(text, at + h + 1, 3);
    if (m != 2 || NumberAt(text, at + h + 1, 2) > 59) return 0;
    std::size_t end = at + h + 3;
    // Seconds are optional; when they don't fit, the match still ends after the minutes.
    if (end < text.size() && text[end] == ':' && Digits(text, end + 1, 3) == 2 && NumberAt(text, end + 1, 2) <= 59)
        end += 3;
    const int hour = NumberAt(text, at, h);
    // Kept apart from end, so that a failed am/pm leaves the space out of the match: "10:30 amber"
    // gives "10:30".
    std::size_t suffix = end;
    if (suffix < text.size() && text[suffix] == ' ') ++suffix;
    const bool meridiem = StartsWithNoCase(text, suffix, U"am") || StartsWithNoCase(text, suffix, U"pm");
    // With am or pm the hour must be 1 to 12. "13:00 pm" falls through to the 24-hour check and
    // gives "13:00".
    if (meridiem && EndsCleanly(text, suffix + 2) && hour >= 1 && hour <= 12) return suffix + 2 - at;
    if (hour > 23 || !EndsCleanly(text, end)) return 0;
    return end - at;
}

// Reads text[at] unchecked, so at must lie inside the text; the loop in ScanText sees to that.
std::size_t MatchNumber(const Text& text, std::size_t at) {
    std::size_t i = at;
    if ((text[i] == '-' || text[i] == '+' || text[i] == 0x2212) && i + 1 < text.size() && IsDigit(text[i + 1])) ++i;
    if (i >= text.size() || !IsDigit(text[i])) return 0;
    while (i < text.size()) {
        if (IsDigit(text[i])) {
            // A separator is taken only when a digit follows, so "1,234.50." ends before its last
            // dot. Grouping is not checked: "1.2.3" is one number.
            ++i;
        } else if ((text[i] == '.' || text[i] == ',' || text[i] == '\'') && i + 1 < text.size() && IsDigit(text[i + 1])) {
            ++i;
        } else {
            break;
        }
    }
    if (i < text.size() && ClassOf(text[i]) == CharClass::Letter) return 0;  // 3D, 2nd: part of a word
    return i - at;
}

void ScanText(const Text& text, std::vector<Placeable>& out) {
    for (std::size_t i = 0; i < text.size();) {
        // A sign right after a digit is no word start, so "5-3" gives 5 and 3, not 5 and -3.
        const bool wordStart = i == 0 || !IsWordLike(text[i - 1]);
        if (!wordStart) {
            ++i;
            continue;
        }
        struct Try {
            PlaceableKind kind;
            std::size_t (*match)(const Text&, std::size_t);
        };
        // The first match wins, so the order matters: tried earlier, MatchNumber would take all of
        // "1.2.2024" and the "12" of "12:30".
        static constexpr Try kTries[] = {{PlaceableKind::Url, MatchUrl},   {PlaceableKind::Email, MatchEmail},
                                         {PlaceableKind::Date, MatchDate}, {PlaceableKind::Time, MatchTime},
                                         {PlaceableKind::Number, MatchNumber}};
        std::size_t length = 0;
        PlaceableKind kind = PlaceableKind::Number;
        for (const Try& attempt : kTries) {
            length = attempt.match(text, i);
            if (length) {
                kind = attempt.kind;
                break;
            }
        }
        if (!length) {
            ++i;
            continue;
        }
        Placeable p;
        p.kind = kind;
        p.begin = static_cast<uint32_t>(i);
        p.end = static_cast<uint32_t>(i + length);
        p.text = automation::ToUtf8(std::u32string_view(text).substr(i, length));
        out.push_back(std::move(p));
        // Scanning goes on behind the match, so text placeables never overlap.
        i += length;
    }
}

}  // namespace

std::vector<Placeable> FindPlaceables(const Segment& segment) {
    std::vector<Placeable> found;
    const Text text = automation::ToUtf32(segment.Text());
    ScanText(text, found);
    // Counts the code points of the text pieces passed so far, which puts tags on the same scale
    // as the scanned matches.
    uint32_t position = 0;
    int tagIndex = 0;
    for (const SegmentPiece& piece : segment.pieces()) {
        if (!piece.isTag) {
            position += static_cast<uint32_t>(automation::CodePointCount(piece.text));
            continue;
        }
        if (piece.tag.kind != TagKind::HighlightEnd) {
            Placeable p;
            p.kind = PlaceableKind::Tag;
            p.text = piece.tag.code;
            p.begin = p.end = position;
            p.tagIndex = tagIndex;
            found.push_back(std::move(p));
        }
        // Highlight ends are counted too, though not offered, so that the index stays right for
        // the tags after them.
        ++tagIndex;
    }
    // Tags were appended after all text matches and must be merged in by position. At the same
    // position a tag goes before the text it precedes, and the stable sort keeps neighbouring tags
    // in segment order.
    std::stable_sort(found.begin(), found.end(), [](const Placeable& a, const Placeable& b) {
        if (a.begin != b.begin) return a.begin < b.begin;
        return a.kind == PlaceableKind::Tag && b.kind != PlaceableKind::Tag;
    });
    return found;
}

}  // namespace corvane
