// Leading numbers, banker's rounding and number text.
#include "automation/Conversions.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "automation/Error.h"

namespace automation {
namespace {

// Converts between text and numbers and rounds to integers, without depending on the C locale.
// ScanLeadingNumber serves both the lenient reading in LeadingNumber and the strict test in
// IsWholeNumberText, which also looks at what follows the number. FormatSignificant produces the
// text for doubles and singles, differing only in digit count and separator. The checked integer
// conversions share RoundChecked, which rounds with RoundHalfEven before it tests the range.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Scans the leading number; `end` receives the index after its last character (blanks included).
bool ScanLeadingNumber(std::string_view text, double& value, std::size_t& end) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && IsBlank(text[i])) ++i;
    };
    skipBlanks();
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::string digits;
    bool any = false, point = false;
    for (;;) {
        // Blanks are skipped between digits too, so "1 234.5" collects "1234.5" and reads 1234.5.
        skipBlanks();
        if (i >= text.size()) break;
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if (c == '.' && !point) {
            digits += '.';
            point = true;
        } else {
            break;
        }
        ++i;
        // Set only after an accepted character, so trailing blanks stay beyond it and
        // IsWholeNumberText has to allow for them.
        end = i;
    }
    // A lone sign or a lone "." has no digit and counts as no number.
    if (!any) {
        value = 0;
        return false;
    }
    // from_chars ignores the C locale, whose decimal point a toolkit may have changed.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (negative) value = -value;
    return true;
}

// Significant-digit formatting in the way automation number text reads.
std::string FormatSignificant(double value, int digits, std::string_view separator) {
    if (value == 0 || std::isnan(value)) return "0";
    if (std::isinf(value)) return value > 0 ? "1.#INF" : "-1.#INF";
    char buffer[64];
    // One digit stands before the point, hence digits - 1 after it. Rounding happens here, so the
    // exponent read below already belongs to the rounded value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, digits - 1);
    std::string s(buffer, result.ptr);
    const std::size_t e = s.find('e');
    std::string mantissa = s.substr(0, e);
    const int exponent = std::atoi(s.c_str() + e + 1);
    const bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digitsOnly;
    for (char c : mantissa) {
        if (c != '.') digitsOnly += c;
    }
    while (digitsOnly.size() > 1 && digitsOnly.back() == '0') digitsOnly.pop_back();
    std::string out = negative ? "-" : "";
    // With 7 digits, 12345678 becomes 1.234568e+07; exponent 7 reaches the limit and gives
    // "1.234568E+07".
    if (exponent >= digits || exponent < -5) {
        out += digitsOnly.substr(0, 1);
        if (digitsOnly.size() > 1) out += std::string(separator) + digitsOnly.substr(1);
        char expText[16];
        std::snprintf(expText, sizeof expText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + expText;
    }
    if (exponent < 0) {
        // For 0.00105 the exponent is -3 and the digits are "105", so two zeros go in between:
        // "0.00105".
        out += "0" + std::string(separator) + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digitsOnly;
        return out;
    }
    const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
    // 7500 leaves the digits "75" with four integer places, so two zeros are put back. 10.5 leaves
    // "105" with two places and is split into "10" and "5".
    if (digitsOnly.size() <= intDigits) {
        out += digitsOnly + std::string(intDigits - digitsOnly.size(), '0');
    } else {
        out += digitsOnly.substr(0, intDigits) + std::string(separator) + digitsOnly.substr(intDigits);
    }
    return out;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    double value = 0;
    std::size_t end = 0;
    ScanLeadingNumber(text, value, end);
    return value;
}

bool IsWholeNumberText(std::string_view text) {
    double value = 0;
    std::size_t end = 0;
    if (!ScanLeadingNumber(text, value, end)) return false;
    for (std::size_t i = end; i < text.size(); ++i) {
        if (!IsBlank(text[i])) return false;
    }
    return true;
}

double RoundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double floor = std::floor(value);
    const double diff = value - floor;
    if (diff > 0.5) return floor + 1;
    if (diff < 0.5) return floor;
    // An exact half goes to the even neighbour: 2.5 has floor 2 and stays 2, while -2.5 has floor
    // -3, which is odd, and becomes -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

namespace {
template <class Int>
Int RoundChecked(double value) {
    const double r = RoundHalfEven(value);
    // The test uses the rounded value: for int16_t, 32767.4 passes as 32767 but 32767.5 rounds to
    // 32768 and overflows. The limits convert to double exactly for the types used here; a 64-bit
    // maximum would not.
    if (!std::isfinite(r) || r < static_cast<double>(std::numeric_limits<Int>::min()) ||
        r > static_cast<double>(std::numeric_limits<Int>::max())) {
        throw Error(error::Overflow);
    }
    return static_cast<Int>(r);
}
}  // namespace

int16_t RoundToInt16(double value) { return RoundChecked<int16_t>(value); }
int32_t RoundToInt32(double value) { return RoundChecked<int32_t>(value); }
uint8_t RoundToByte(double value) { return RoundChecked<uint8_t>(value); }

std::string NumberText(int64_t value) { return std::to_string(value); }

std::string NumberText(double value) { return FormatSignificant(value, 15, "."); }

std::string SingleText(float value, std::string_view decimalSeparator) {
    // Seven digits hide the tail that widening exposes: 0.1f is about 0.10000000149 as a double
    // but prints "0.1".
    return FormatSignificant(static_cast<double>(value), 7, decimalSeparator);
}

}  // namespace automation
