// Numbers in text as a language writes them: finding them with their values, and writing a
// value the way a language does (decimal mark, thousands mark, the space before a percent
// sign). English, French, German and Spanish are known; text of another language is read
// the English way, and a number written for it keeps the form it was given in.
//
// Spaces written: French groups thousands with a no-break space (U+00A0) and French and German
// put a no-break space before "%", so that a number never breaks at a line end. Reading takes
// a plain space, a no-break space or a narrow no-break space (U+202F) alike in those places.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvane {

struct NumberStyle {
    bool known = false;        // false: a language whose marks we do not know
    char32_t decimalMark = U'.';
    std::u32string groupMarks;  // the thousands marks read (the first is the one written)
    bool spaceBeforePercent = false;
};

// The style of a BCP 47 language tag by its primary language ("de-DE", "de" and "DE" alike).
NumberStyle NumberStyleOf(std::string_view languageTag);

// A number found in text. Positions are code points; a percent sign right after the number
// (with at most one space between) is taken along, so [begin, percentEnd) is what it covers.
struct FoundNumber {
    std::size_t begin = 0;
    std::size_t end = 0;         // after its last digit
    std::size_t percentEnd = 0;  // == end when no percent sign follows
    std::string integerDigits;   // ASCII digits without the thousands marks
    std::string fractionDigits;  // after the decimal mark; empty when there is none
    bool grouped = false;        // written with thousands marks

    bool HasPercent() const { return percentEnd > end; }
    // The value as a canonical text ("1250.5", "8", "0.25"): equal values, equal keys.
    std::string ValueKey() const;
};

// The numbers of a text in order. A run of digits that touches a letter ("3D", "A4", "mp3")
// is no number.
std::vector<FoundNumber> ReadNumbers(std::u32string_view text, const NumberStyle& style);

// The number written in `style` (thousands marks only when it was written with them), the
// percent sign with its spacing when `withPercent`. For a style that is not known, `asWritten`
// (the number's own text) is given back, with a plain percent sign when asked for one.
std::u32string WriteNumber(const FoundNumber& number, const NumberStyle& style, bool withPercent,
                           std::u32string_view asWritten);

}  // namespace corvane
