// Number conventions shared by every part of the system: the leading number of a text,
// rounding halves to even into 16- and 32-bit integers, and numbers as text.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace automation {

// The longest leading part of `text` that forms a decimal number: optional sign, digits,
// optional "." and fraction digits. Blanks (space, tab, CR, LF) are ignored wherever they stand
// in that part; the decimal separator is always ".". A text without a leading number reads 0.
double LeadingNumber(std::string_view text);
// True when `text` holds a number and nothing else but blanks.
bool IsWholeNumberText(std::string_view text);

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);
// Rounded as above; automation error 6 (overflow) when out of range or not a number.
int16_t RoundToInt16(double value);
int32_t RoundToInt32(double value);
uint8_t RoundToByte(double value);

// Decimal text without a leading blank: 7500, -1, 10.5.
std::string NumberText(int64_t value);
// Up to 15 significant digits, no trailing zeros, "." as separator.
std::string NumberText(double value);
// A single-precision number for display: up to seven significant digits, no trailing zeros,
// the given decimal separator; exponent form (1.234568E+07) outside the fixed range.
std::string SingleText(float value, std::string_view decimalSeparator = ".");

}  // namespace automation
