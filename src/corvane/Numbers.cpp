// Reading and writing numbers the way a language does.
#include "corvane/Numbers.h"

#include <algorithm>

#include "corvane/Text.h"

namespace corvane {
namespace {

constexpr char32_t kNoBreakSpace = U'\u00A0';
constexpr char32_t kNarrowNoBreakSpace = U'\u202F';
// Serves both as the length of a group and as the most digits that may stand before the first
// thousands mark.
constexpr std::size_t kGroupDigits = 3;

bool IsAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool IsAlphanumeric(char32_t c) {
    const CharClass k = ClassOf(c);
    return k == CharClass::Letter || k == CharClass::Digit;
}
bool IsPercentSpace(char32_t c) { return c == U' ' || c == kNoBreakSpace || c == kNarrowNoBreakSpace; }

// Callers pass only runs checked with IsAsciiDigit, so the narrowing cast loses nothing.
std::string AsciiOf(std::u32string_view digits) {
    std::string out;
    for (char32_t c : digits) out += static_cast<char>(c);
    return out;
}

// True when text[at] is a thousands mark followed by exactly three digits.
bool GroupAt(std::u32string_view text, std::size_t at, const NumberStyle& style) {
    // The length test comes first, which also keeps text[at] in bounds when a number ends the
    // text.
    if (at + kGroupDigits >= text.size() || style.groupMarks.find(text[at]) == std::u32string::npos) return false;
    for (std::size_t k = 1; k <= kGroupDigits; ++k)
        if (!IsAsciiDigit(text[at + k])) return false;
    // A fourth digit rules the group out: English "1,2345" reads as the two numbers 1 and 2345.
    return at + kGroupDigits + 1 >= text.size() || !IsAsciiDigit(text[at + kGroupDigits + 1]);
}

}  // namespace

NumberStyle NumberStyleOf(std::string_view languageTag) {
    std::string primary;
    for (char c : languageTag) {
        if (c == '-' || c == '_') break;
        primary += static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    NumberStyle style;
    style.known = true;
    if (primary == "en") {
        style.decimalMark = U'.';
        style.groupMarks = U",";
    } else if (primary == "de" || primary == "es") {
        style.decimalMark = U',';
        style.groupMarks = U".";
        style.spaceBeforePercent = primary == "de";
    } else if (primary == "fr") {
        style.decimalMark = U',';
        // Order matters: WriteNumber writes the first mark, here the no-break space, while reading
        // accepts all three.
        style.groupMarks = std::u32string{kNoBreakSpace, kNarrowNoBreakSpace, U' '};
        style.spaceBeforePercent = true;
    } else {
        // Assigning a fresh style also sets known back to false, which makes WriteNumber return
        // the text as given.
        style = NumberStyle{};  // read the English way, write as given
        style.groupMarks = U",";
    }
    return style;
}

std::string FoundNumber::ValueKey() const {
    std::string integer = integerDigits;
    // For all zeros the search gives npos, and min turns it into the full length, so everything is
    // erased and "0" is put in below.
    integer.erase(0, std::min(integer.find_first_not_of('0'), integer.size()));
    std::string fraction = fractionDigits;
    // When only zeros are left, npos + 1 wraps to 0 and the whole fraction goes. So "007.50" gives
    // "7.5" and "3.00" gives "3".
    fraction.erase(fraction.find_last_not_of('0') + 1);
    if (integer.empty()) integer = "0";
    return fraction.empty() ? integer : integer + "." + fraction;
}

// Scans left to right, taking the longest number at each start. A sign before the digits is not
// part of the number.
std::vector<FoundNumber> ReadNumbers(std::u32string_view text, const NumberStyle& style) {
    std::vector<FoundNumber> numbers;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        if (!IsAsciiDigit(text[i]) || (i > 0 && IsAlphanumeric(text[i - 1]))) {
            ++i;
            continue;
        }
        FoundNumber number;
        number.begin = i;
        std::size_t j = i;
        while (j < n && IsAsciiDigit(text[j])) ++j;
        number.integerDigits = AsciiOf(text.substr(i, j - i));
        // A longer first run cannot be grouped: English "2024,500" is 2024 and then 500.
        if (j - i <= kGroupDigits) {
            while (GroupAt(text, j, style)) {
                number.integerDigits += AsciiOf(text.substr(j + 1, kGroupDigits));
                number.grouped = true;
                j += kGroupDigits + 1;
            }
        }
        // The digit required after the mark keeps the full stop of "in 2025." out of the number.
        if (j + 1 < n && text[j] == style.decimalMark && IsAsciiDigit(text[j + 1])) {
            std::size_t k = j + 1;
            while (k < n && IsAsciiDigit(text[k])) ++k;
            number.fractionDigits = AsciiOf(text.substr(j + 1, k - j - 1));
            j = k;
        }
        if (j < n && IsAlphanumeric(text[j])) {
            // Digits running into letters make a name, not a number.
            while (j < n && IsAlphanumeric(text[j])) ++j;
            // Skips the whole run, including what was already read, so "1,250kg" yields no number
            // at all.
            i = j;
            continue;
        }
        number.end = j;
        std::size_t p = j;
        if (p < n && IsPercentSpace(text[p])) ++p;
        // A space counts only if a percent sign follows it; otherwise percentEnd falls back to the
        // number's end.
        number.percentEnd = p < n && text[p] == U'%' ? p + 1 : j;
        numbers.push_back(std::move(number));
        i = j;
    }
    return numbers;
}

// Works from the digits as read, not from ValueKey, so zeros survive: "2.50" is written "2,50" in
// German.
std::u32string WriteNumber(const FoundNumber& number, const NumberStyle& style, bool withPercent,
                           std::u32string_view asWritten) {
    std::u32string out;
    if (!style.known) {
        // The caller's text must come without its percent sign, or a requested sign would be
        // doubled.
        out = asWritten;
        if (withPercent) out += U'%';
        return out;
    }
    const std::string& digits = number.integerDigits;
    for (std::size_t k = 0; k < digits.size(); ++k) {
        const std::size_t left = digits.size() - k;
        // A mark goes in wherever a multiple of three digits is left: in 12500 at k = 2, giving
        // "12,500" in English. Every known style has a mark, so front() has something to return.
        if (number.grouped && k > 0 && left % kGroupDigits == 0) out += style.groupMarks.front();
        out += static_cast<char32_t>(digits[k]);
    }
    if (!number.fractionDigits.empty()) {
        out += style.decimalMark;
        for (char c : number.fractionDigits) out += static_cast<char32_t>(c);
    }
    if (withPercent) {
        if (style.spaceBeforePercent) out += kNoBreakSpace;
        out += U'%';
    }
    return out;
}

}  // namespace corvane
