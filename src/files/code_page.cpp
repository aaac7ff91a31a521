#include "files/code_page.h"

#include <algorithm>

#include "files/code_page_converter.h"

namespace pellam::files {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The bytes of the one UTF-8 character (or the one broken sequence) at the start of a text:
// the lead byte and the continuation bytes that belong to it.
std::size_t utf8CharacterLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < expected && length < text.size() &&
           (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

// Converts piece by piece; at each sequence that does not convert, `replacement` is put in
// its place and `skip` tells how many bytes to pass over.
template <typename Skip>
std::string convertAll(CodePageConverter::Direction direction, std::string_view in,
                       std::string_view replacement, Skip skip) {
    CodePageConverter converter(direction);
    std::string out;
    out.reserve(in.size() * 3 / 2);
    while (!in.empty()) {
        in.remove_prefix(converter.convert(in, out));
        if (!in.empty()) {
            out += replacement;
            in.remove_prefix(std::min(in.size(), skip(in)));
        }
    }
    return out;
}

} // namespace

std::string gbkToUtf8(std::string_view bytes) {
    if (isAscii(bytes)) {
        return std::string(bytes);
    }
    return convertAll(CodePageConverter::Direction::GbkToUtf8, bytes, "\xEF\xBF\xBD",
                      [](std::string_view) { return std::size_t{1}; });
}

std::string utf8ToGbk(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    return convertAll(CodePageConverter::Direction::Utf8ToGbk, text, "?", utf8CharacterLength);
}

} // namespace pellam::files
