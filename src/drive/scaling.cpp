/*
 * Converts between control values and register values using integer arithmetic that wraps at 32
 * bits instead of overflowing. mul32 does each product in unsigned arithmetic, and the speed,
 * percent and step-time conversions build on it. The ramp helpers split and join the two bytes of
 * one 16-bit register. The rated-current and version helpers turn register numbers into display
 * text and back. The encoder conversions work in double and round ties to even, and no function
 * keeps state between calls.
 */
#include "drive/scaling.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "form/conversions.h"
#include "form/errors.h"
#include "protocol/frame_codec.h"

namespace pellam::drive {

std::int16_t low16(std::int64_t value) {
    // Going through unsigned types keeps the low 16 bits without signed overflow: 70000 gives
    // 4464, and 40000 gives -25536.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value)));
}

std::int32_t mul32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

std::int32_t rpmToRegister(std::int32_t rpm) {
    // 3000 rpm gives 49152000 / 3000 = 16384, and 1 rpm gives 5 (5.46 truncated); from 131072 rpm
    // the product wraps.
    return mul32(rpm, 16384) / 3000;
}

std::int32_t registerToRpmRounded(std::int32_t reg) {
    // Register 5 gives 15000 / 16384 = 0.92, which rounds to 1; the truncating form below gives 0.
    return static_cast<std::int32_t>(
        form::roundHalfEven(static_cast<double>(mul32(reg, 3000)) / 16384.0));
}

std::int32_t registerToRpmTruncated(std::int32_t reg) {
    return mul32(reg, 3000) / 16384;
}

std::int32_t percentToRegister(std::int32_t percent) {
    return mul32(percent, 25);
}

std::int32_t registerToPercent(std::int32_t reg) {
    // Integer division truncates toward zero, so -49 gives -1, not -2.
    return reg / 25;
}

std::int16_t packRamps(std::int16_t acc, std::int16_t dec) {
    const auto a = static_cast<std::uint16_t>(acc);
    const auto d = static_cast<std::uint16_t>(dec);
    // The sum is not masked per byte: acc 10 and dec 300 give 2560 + 300 = 2860, whose high byte
    // reads back as 11.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(a * 256u + d));
}

std::int16_t rampHighByte(std::int16_t reg) {
    return static_cast<std::int16_t>((static_cast<std::uint16_t>(reg) >> 8) & 0xFFu);
}

std::int16_t rampLowByte(std::int16_t reg) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(reg) & 0xFFu);
}

std::int32_t gearFromRegister(std::int16_t reg) {
    // Register -1 reads as 65535.
    return static_cast<std::uint16_t>(reg);
}

std::string ratedCurrentText(std::int32_t reg) {
    std::string text = std::to_string(reg);
    // The point goes before the last digit, so a one-digit value 5 becomes ".5".
    text.insert(text.size() - 1, ".");
    return text;
}

std::string ratedCurrentEditText(const std::string& text) {
    if (text.find('.') == std::string::npos) {
        return text + ".0";
    }
    return !text.empty() && text.back() == '.' ? text + "0" : text;
}

// The point is dropped and the digits are joined: "2.5" gives "25", ".5" gives "5", and "2" gives
// "20". Anything else in the whole part is left for TryStrToInt to refuse.
AmpereText parseRatedCurrent(const std::string& text, std::int32_t& tenths) {
    const auto point = text.find('.');
    const std::string whole = text.substr(0, point);
    const std::string decimals = point == std::string::npos ? "" : text.substr(point + 1);
    const bool digitsOnly = std::all_of(decimals.begin(), decimals.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!digitsOnly) {
        return AmpereText::NotANumber; // a second point, a blank or a letter among them
    }
    if (decimals.size() > 1) {
        return AmpereText::TooManyDecimals;
    }
    const bool wholeHasDigit = std::any_of(whole.begin(), whole.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!wholeHasDigit && decimals.empty()) {
        return AmpereText::NotANumber; // "", "." or blanks
    }
    // The point removed, as the register counts tenths: "2.5" is 25, "2" (as "2.0") is 20.
    return form::TryStrToInt(whole + (decimals.empty() ? "0" : decimals), tenths)
               ? AmpereText::Tenths
               : AmpereText::NotANumber;
}

std::int64_t encoderDegreesToCounts(std::int32_t lines, std::int32_t polePairs,
                                    std::int32_t degrees) {
    // 1000 lines and 4 pole pairs give 4000 / 4 = 1000 counts per pole pair, so 90 degrees gives
    // 1000 x 90 / 360 = 250.
    const double numerator = static_cast<double>(lines) * 4.0;
    if (polePairs == 0) {
        // The runtime reports x / 0 and 0 / 0 differently.
        throw form::EMathError(numerator == 0.0 ? "Invalid floating point operation"
                                                : "Floating point division by zero");
    }
    const double perPolePair = numerator / static_cast<double>(polePairs);
    return form::roundHalfEven(perPolePair * static_cast<double>(degrees) / 360.0);
}

std::int64_t encoderCountsToDegrees(std::int32_t counts, std::int32_t lines,
                                    std::int32_t polePairs) {
    const double perPolePair = static_cast<double>(lines) * 4.0 / static_cast<double>(polePairs);
    // Pole pairs are not checked here. 250 counts with 1000 lines and 4 pole pairs give 250 x 360
    // / 1000 = 90.
    return form::roundHalfEven(static_cast<double>(counts) * 360.0 / perPolePair);
}

std::int32_t stepTimeToRegister(std::int32_t time, int controlMode) {
    const std::int32_t scaled = controlMode == 4 ? rpmToRegister(time) : time;
    // Time 3000 in mode 4 gives 16384 + 16384 = 32768. In other modes, 100 gives 16484.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(scaled) + 16384u);
}

bool stepTimeFromRegister(std::int32_t reg, int controlMode, std::int32_t& time) {
    // Read as unsigned, so the 16-bit -32768 counts as 32768.
    const std::int32_t value = static_cast<std::uint16_t>(reg);
    if (value < 16384) {
        return false;
    }
    // From 32768 in mode 4 the scaled value is 16384, so time = (16384 x 3000 + 16383) / 16384 =
    // 3000.
    const std::int32_t scaled = value - 16384;
    // In mode 4 the write truncated time x 16384 / 3000; the smallest time that gives the
    // same value is that value x 3000 / 16384 rounded up.
    time = controlMode == 4 ? (scaled * 3000 + 16383) / 16384 : scaled;
    return true;
}

std::string versionText(std::int32_t version) {
    const std::string digits = std::to_string(version);
    // A one-digit version such as 5 yields "5.", since substr from the end returns an empty
    // string.
    return digits.substr(0, 1) + "." + digits.substr(1, 2);
}

} // namespace pellam::drive
