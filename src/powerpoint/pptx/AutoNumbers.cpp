// Labels of automatic numbering.
#include "powerpoint/pptx/AutoNumbers.h"

#include <array>
#include <utility>

namespace powerpoint::pptx {
namespace {

// Turns a numbering scheme's name and a paragraph's number into the label to show. AutoNumberLabel
// picks the numerals by the start of the scheme name and the punctuation by its end, so the two
// choices combine freely. The helpers keep no state and expect a number of at least 1, which
// AutoNumberLabel ensures before it calls them.
std::string Roman(int number, bool upper) {
    // The values must stay in descending order, with pairs such as cm and iv as entries of their
    // own: taking the largest that fits then gives 1994 as m, cm, xc, iv.
    static constexpr std::array<std::pair<int, const char*>, 13> kNumerals{{{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                                           {100, "c"}, {90, "xc"}, {50, "l"}, {40, "xl"},
                                                                           {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}}};
    std::string text;
    for (const auto& [value, numeral] : kNumerals) {
        for (; number >= value; number -= value) text += numeral;
    }
    if (upper) {
        for (char& c : text) c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

// a … z, then aa … zz, as the program counts past the alphabet.
std::string Alphabetic(int number, bool upper) {
    const char letter = static_cast<char>((upper ? 'A' : 'a') + (number - 1) % 26);
    return std::string(static_cast<std::size_t>((number - 1) / 26 + 1), letter);
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }
bool EndsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string AutoNumberLabel(std::string_view scheme, int number) {
    // Zero or less would take Alphabetic to a character before the letter a and leave Roman with
    // an empty text.
    if (number < 1) number = 1;
    std::string digits;
    if (StartsWith(scheme, "romanUc")) digits = Roman(number, true);
    else if (StartsWith(scheme, "romanLc")) digits = Roman(number, false);
    else if (StartsWith(scheme, "alphaUc")) digits = Alphabetic(number, true);
    else if (StartsWith(scheme, "alphaLc")) digits = Alphabetic(number, false);
    else digits = std::to_string(number);
    // Only these families get their ending read. Another scheme falls through to digits and a full
    // stop, even when its name ends in Plain.
    const bool known = StartsWith(scheme, "arabic") || StartsWith(scheme, "roman") || StartsWith(scheme, "alpha");
    if (known && EndsWith(scheme, "ParenBoth")) return "(" + digits + ")";
    if (known && EndsWith(scheme, "ParenR")) return digits + ")";
    if (known && EndsWith(scheme, "Plain")) return digits;
    if (known && EndsWith(scheme, "Minus")) return "- " + digits + " -";
    return digits + ".";
}

}  // namespace powerpoint::pptx
