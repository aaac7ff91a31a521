/*
 * Escapes the five characters HTML gives a meaning, one byte at a time. Encodes bytes as base64,
 * three bytes to four digits, padding the last group.
 */
#include "record/html_text.h"

#include <cstdint>

namespace pellam::record {

std::string escapeHtml(std::string_view text) {
    std::string out;
    // Reserves the input length, which is the final size when nothing needs escaping; each escape
    // grows the string further.
    out.reserve(text.size());
    // Works byte by byte, so UTF-8 sequences pass unchanged: none of their bytes equals any of the
    // five characters.
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

std::string base64(std::string_view bytes) {
    static constexpr char kDigits[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four digits per started group of three bytes: 4 bytes give (4+2)/3*4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The unsigned char casts keep bytes of 0x80 and up from sign-extending into the higher
        // bits.
        const std::uint32_t triple =
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])) << 16 |
            static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8 |
            static_cast<unsigned char>(bytes[i + 2]);
        out += kDigits[triple >> 18 & 0x3F];
        out += kDigits[triple >> 12 & 0x3F];
        out += kDigits[triple >> 6 & 0x3F];
        out += kDigits[triple & 0x3F];
    }
    // Example: "ab" leaves rest 2, giving three digits and one "=" ("YWI="); a single leftover
    // byte gives two digits and "==".
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        std::uint32_t triple = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]))
                               << 16;
        if (rest == 2) {
            triple |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
        }
        out += kDigits[triple >> 18 & 0x3F];
        out += kDigits[triple >> 12 & 0x3F];
        out += rest == 2 ? kDigits[triple >> 6 & 0x3F] : '=';
        out += '=';
    }
    return out;
}

} // namespace pellam::record
