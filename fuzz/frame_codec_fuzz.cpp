// fuzz_frame_codec: the frame codec's pure functions and the number conversions on
// arbitrary text and bytes.
//
// Input layout: byte 0 gives the length of a pattern (low three bits) taken from the bytes
// after it; everything after the pattern is the subject. The subject is used as received
// bytes, as hex text, as a value group and as a number text; its first 4 and 8 bytes also
// give an integer and a floating-point number for the round trips.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "form/conversions.h"
#include "form/errors.h"
#include "fuzz_targets.h"
#include "protocol/frame_codec.h"

namespace pellam::fuzz {
namespace {

using protocol::BytesToHexText;
using protocol::HexTextToBytes;
using protocol::ParseValueGroup;
using protocol::RemoveSubstring;

void require(bool holds, const char* what) {
    if (!holds) {
        throw FuzzFinding(what);
    }
}

bool isUpperHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upperAscii(std::string text) {
    for (char& c : text) {
        c = upper(c);
    }
    return text;
}

void checkHexText(const std::string& bytes) {
    const std::string text = BytesToHexText(bytes);
    require(text.size() == (bytes.empty() ? 0 : bytes.size() * 3 - 1), "hex text length");
    for (std::size_t i = 0; i < text.size(); ++i) {
        require(i % 3 == 2 ? text[i] == ' ' : isUpperHex(text[i]), "hex text character");
    }
    require(HexTextToBytes(text) == bytes, "HexTextToBytes(BytesToHexText(b)) != b");
}

void checkHexToBytes(const std::string& text) {
    // At most one byte per two characters of text, rounded up.
    require(HexTextToBytes(text).size() <= (text.size() + 1) / 2, "more bytes than digit pairs");
}

void checkValueGroup(const std::string& text) {
    const protocol::ValueGroup group = ParseValueGroup(text);
    require(group.ok == 0 || group.ok == 1, "ok flag not 0 or 1");
    if (group.ok == 0) {
        require(group.value == 0, "failed check with a value");
        return;
    }
    // A group that passes was read from four digit pairs; its value is bytes 2 and 3.
    require(text.size() >= 11, "group passed on a short text");
    const std::string b = HexTextToBytes(text.substr(0, 2) + text.substr(3, 2) + text.substr(6, 2) +
                                         text.substr(9, 2));
    require(b.size() == 4, "group passed on non-hex digits");
    const auto u = [&b](std::size_t i) {
        return static_cast<unsigned>(static_cast<std::uint8_t>(b[i]));
    };
    require((u(0) + u(1) + u(2)) % 256 == u(3), "group passed with a wrong checksum");
    require(static_cast<std::uint16_t>(group.value) == (u(1) << 8 | u(2)), "group value");
}

void checkRemoveSubstring(const std::string& pattern, const std::string& text) {
    const std::string result = RemoveSubstring(pattern, text);
    if (pattern.empty()) {
        require(result == text, "empty pattern changed the text");
        return;
    }
    require(upperAscii(result).find(upperAscii(pattern)) == std::string::npos,
            "pattern left in the result");
    require(result.size() <= text.size() && (text.size() - result.size()) % pattern.size() == 0,
            "removed a length that is not a multiple of the pattern");
}

void checkConversions(const std::string& text) {
    // Most inputs are not numbers, and a thrown error costs more under the sanitizers than
    // all the rest of the input's checks: StrToInt runs only where TryStrToInt converts
    // (StrToInt is TryStrToInt that throws on failure; its error is the unit tests' part).
    std::int32_t tried = 0;
    if (form::TryStrToInt(text, tried)) {
        require(form::StrToInt(text) == tried, "TryStrToInt value disagrees with form::StrToInt");
    }
    try {
        const double number = form::StrToFloat(text);
        static_cast<void>(form::FloatToStr(number));
    } catch (const form::Exception&) {
    }
}

void checkRoundTrips(const std::string& subject) {
    std::int32_t whole = 0;
    std::memcpy(&whole, subject.data(), std::min(sizeof whole, subject.size()));
    require(form::StrToInt(std::to_string(whole)) == whole, "StrToInt(IntToStr(n)) != n");

    double number = 0;
    std::memcpy(&number, subject.data(), std::min(sizeof number, subject.size()));
    // Near the ends of the range, fifteen digits round beyond the largest double, which is
    // then out of range by rule; everything the program shows lies far inside.
    if (std::isfinite(number) && std::fabs(number) < 1e308) {
        const std::string text = form::FloatToStr(number);
        const double back = form::StrToFloat(text);
        // Fifteen significant digits: the text is within half a unit of the last digit.
        require(std::fabs(back - number) <= std::fabs(number) * 1e-14,
                "StrToFloat(form::FloatToStr(x))");
    }
}

} // namespace

int fuzzFrameCodec(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t patternLength = std::min<std::size_t>(data[0] & 7u, input.size());
    const std::string pattern = input.substr(0, patternLength);
    const std::string subject = input.substr(patternLength);

    checkHexText(subject);
    checkHexToBytes(subject);
    checkValueGroup(subject);
    for (std::size_t at = 0; at + 11 <= subject.size() && at < 64; at += 12) {
        checkValueGroup(subject.substr(at, 11)); // every group position of a reply, exactly sized
    }
    checkRemoveSubstring(pattern, subject);
    checkConversions(subject);
    checkRoundTrips(subject);
    return 0;
}

} // namespace pellam::fuzz
