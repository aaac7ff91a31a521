#pragma once
// Number conversions with the runtime's rules and error texts.

#include <cstdint>
#include <string>

namespace pellam::form {

// Whole number: leading blanks, an optional "+" or "-", then decimal digits, or "$" / "0x"
// followed by hexadecimal digits. Anything else, the empty text included, throws
// EConvertError "'<text>' is not a valid integer value". The value must fit 32 bits.
std::int32_t StrToInt(const std::string& text);
bool TryStrToInt(const std::string& text, std::int32_t& value);

// Decimal number ("." as the decimal point, optional exponent, leading and trailing
// blanks allowed). Anything else throws EConvertError
// "'<text>' is not a valid floating point value".
double StrToFloat(const std::string& text);

// Shortest decimal text of a number: at most 15 significant digits, no trailing zeros,
// "." as the decimal point (80, 187.5, 0.1).
std::string FloatToStr(double value);

// Value of one hexadecimal digit ("0"-"9", "A"-"F", "a"-"f"); -1 for any other character.
int hexDigitValue(char c);

// Round to nearest, ties to even (the runtime's Round).
std::int64_t roundHalfEven(double value);

// Trailing blanks and control characters (every character below code 33) removed.
std::string trimRight(const std::string& text);

} // namespace pellam::form
