/*
 * Converts between text and numbers under fixed rules. StrToInt wraps TryStrToInt, which parses a
 * whole number digit by digit against a 32-bit limit, and throws EConvertError when that fails.
 * StrToFloat checks the text's shape itself, passes only a well-formed decimal to strtod, and
 * throws the same error kind for anything else. FloatToStr, roundHalfEven and trimRight are
 * standalone helpers.
 */
#include "form/conversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "form/errors.h"

namespace pellam::form {
int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// Returns false and leaves value untouched in these cases: an empty text, a sign or prefix with no
// digits after it, any character that is not a digit of the base, or a magnitude past the limit.
// Inner and trailing blanks are refused too.
bool TryStrToInt(const std::string& text, std::int32_t& value) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int base = 10;
    // "$" and "0x" are only recognised after the sign, so "-$10" is hexadecimal minus 16.
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0' &&
               (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) {
        return false;
    }
    // Hexadecimal takes up to 32 bits as they stand; decimal must fit the signed range.
    const std::uint64_t limit =
        base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    for (; i < text.size(); ++i) {
        const int d = hexDigitValue(text[i]);
        if (d < 0 || d >= base) {
            return false;
        }
        magnitude = magnitude * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(d);
        // Checked after every digit, so the 64-bit magnitude never grows past limit times 16 plus
        // 15 and cannot wrap.
        if (magnitude > limit) {
            return false;
        }
    }
    auto bits = static_cast<std::uint32_t>(magnitude);
    // Two's-complement negation in unsigned arithmetic. "-2147483648" has magnitude 0x80000000,
    // which maps onto itself. "-$FFFFFFFF" gives 1.
    if (negative) {
        bits = ~bits + 1u;
    }
    value = static_cast<std::int32_t>(bits);
    return true;
}

std::int32_t StrToInt(const std::string& text) {
    std::int32_t value = 0;
    if (!TryStrToInt(text, value)) {
        throw EConvertError("'" + text + "' is not a valid integer value");
    }
    return value;
}

double StrToFloat(const std::string& text) {
    const auto fail = [&text]() {
        return EConvertError("'" + text + "' is not a valid floating point value");
    };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && text[begin] == ' ') {
        ++begin;
    }
    while (end > begin && text[end - 1] == ' ') {
        --end;
    }
    const std::string core = text.substr(begin, end - begin);
    // Only sign, digits, one point and an exponent: no "inf", "nan" or hexadecimal forms.
    std::size_t i = 0;
    if (i < core.size() && (core[i] == '+' || core[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    // Digits are counted on both sides of the point, so ".5" and "5." pass while "." alone fails.
    while (i < core.size() && core[i] >= '0' && core[i] <= '9') {
        ++i;
        ++digits;
    }
    if (i < core.size() && core[i] == '.') {
        ++i;
        while (i < core.size() && core[i] >= '0' && core[i] <= '9') {
            ++i;
            ++digits;
        }
    }
    if (digits == 0) {
        throw fail();
    }
    if (i < core.size() && (core[i] == 'e' || core[i] == 'E')) {
        ++i;
        if (i < core.size() && (core[i] == '+' || core[i] == '-')) {
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < core.size() && core[i] >= '0' && core[i] <= '9') {
            ++i;
            ++expDigits;
        }
        if (expDigits == 0) {
            throw fail();
        }
    }
    if (i != core.size()) {
        throw fail();
    }
    // A shape that passes can still overflow: "1e999" gives infinity and is refused below.
    const double value = std::strtod(core.c_str(), nullptr);
    if (!std::isfinite(value)) {
        throw fail();
    }
    return value;
}

std::string FloatToStr(double value) {
    char buffer[64];
    // %G drops trailing zeros and switches to exponent form when the exponent is below -4 or at
    // least 15. So 187.5 stays "187.5" and 1e20 becomes "1E+20".
    std::snprintf(buffer, sizeof buffer, "%.15G", value);
    return buffer;
}

std::int64_t roundHalfEven(double value) {
    // nearbyint follows the current rounding mode, which rounds ties to even by default: 2.5 gives
    // 2, 3.5 gives 4.
    return static_cast<std::int64_t>(std::nearbyint(value));
}

std::string trimRight(const std::string& text) {
    std::size_t end = text.size();
    // The cast keeps bytes of 128 and above from reading as negative and being stripped.
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) < 33) {
        --end;
    }
    return text.substr(0, end);
}

} // namespace pellam::form
