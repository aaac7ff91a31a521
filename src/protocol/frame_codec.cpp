// The 4-byte command frame and the hex text form of received blocks.
#include "protocol/frame_codec.h"

#include <optional>

#include "form/conversions.h"

namespace pellam::protocol {
namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

bool isHexDigit(char c) {
    return form::hexDigitValue(c) >= 0;
}

// Two hex digits at text[pos], text[pos + 1]; nothing when either is missing or not a digit.
std::optional<int> hexPairAt(const std::string& text, std::size_t pos) {
    if (pos + 1 >= text.size()) {
        return std::nullopt;
    }
    const int high = form::hexDigitValue(text[pos]);
    const int low = form::hexDigitValue(text[pos + 1]);
    if (high < 0 || low < 0) {
        return std::nullopt;
    }
    return high * 16 + low;
}

std::string upperAscii(std::string text) {
    for (char& c : text) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return text;
}

} // namespace

std::string BuildCommandFrame(std::uint8_t code, std::int16_t value) {
    const auto bits = static_cast<std::uint16_t>(value);
    const auto high = static_cast<std::uint8_t>(bits >> 8);
    const auto low = static_cast<std::uint8_t>(bits & 0xFF);
    const auto checksum = static_cast<std::uint8_t>((code + high + low) & 0xFF);
    return {static_cast<char>(code), static_cast<char>(high), static_cast<char>(low),
            static_cast<char>(checksum)};
}

std::string HexTextToBytes(const std::string& text) {
    std::string bytes;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        // Separators are skipped, but never the last character: a lone trailing digit still
        // counts as a byte of its own.
        while (i + 1 < n && !isHexDigit(text[i])) {
            ++i;
        }
        if (i + 1 < n && isHexDigit(text[i + 1])) {
            bytes.push_back(static_cast<char>(*hexPairAt(text, i)));
        } else if (const int single = form::hexDigitValue(text[i]); single >= 0) {
            bytes.push_back(static_cast<char>(single));
        }
        i += 2; // after a single digit this also passes the separator behind it
    }
    return bytes;
}

std::string BytesToHexText(const std::string& bytes) {
    std::string text;
    text.reserve(bytes.empty() ? 0 : bytes.size() * 3 - 1);
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        const auto b = static_cast<unsigned char>(bytes[k]);
        if (k > 0) {
            text.push_back(' ');
        }
        text.push_back(HexDigits[b >> 4]);
        text.push_back(HexDigits[b & 0x0F]);
    }
    return text;
}

ValueGroup ParseValueGroup(const std::string& text) {
    // A run that is too short or holds anything but hex digit pairs at the byte positions is
    // a failed check, like a wrong checksum: the caller sees ok 0 and value 0.
    const auto code = hexPairAt(text, 0);
    const auto high = hexPairAt(text, 3);
    const auto low = hexPairAt(text, 6);
    const auto checksum = hexPairAt(text, 9);
    if (!code || !high || !low || !checksum) {
        return {};
    }
    if ((*code + *high + *low) % 256 != *checksum) {
        return {};
    }
    const auto bits = static_cast<std::uint16_t>(*high * 256 + *low);
    return {static_cast<std::int16_t>(bits), 1};
}

std::string RemoveSubstring(const std::string& pattern, const std::string& text) {
    std::string result = text;
    if (pattern.empty()) {
        return result;
    }
    const std::string upperPattern = upperAscii(pattern);
    for (;;) {
        // Searched afresh after every deletion: removing one occurrence may join the text
        // around it into a new one.
        const auto pos = upperAscii(result).find(upperPattern);
        if (pos == std::string::npos) {
            return result;
        }
        result.erase(pos, pattern.size());
    }
}

} // namespace pellam::protocol
