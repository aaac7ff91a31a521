#include "files/code_page_converter.h"

#include <windows.h>

namespace pellam::files {

namespace {

constexpr UINT kGbk = 936;

// The length of the GBK character at the start of `in`: one byte below 0x80 and 0x80 itself
// (the code page's euro sign), two for a lead byte 0x81..0xFE followed by a trail byte
// 0x40..0xFE other than 0x7F; 0 when it is none.
std::size_t gbkCharacterLength(std::string_view in) {
    const auto lead = static_cast<unsigned char>(in[0]);
    if (lead <= 0x80) {
        return 1;
    }
    if (lead == 0xFF || in.size() < 2) {
        return 0;
    }
    const auto trail = static_cast<unsigned char>(in[1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 0;
}

// The length of the UTF-8 character at the start of `in`, or 0 when it is not one.
std::size_t utf8CharacterLength(std::string_view in) {
    const auto lead = static_cast<unsigned char>(in[0]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    return length <= in.size() ? length : 0;
}

// One character of `in` in the code page `from` as UTF-16; empty when the system rejects it.
std::wstring wide(UINT from, std::string_view in) {
    wchar_t buffer[4];
    const int count = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, in.data(),
                                          static_cast<int>(in.size()), buffer, 4);
    return count > 0 ? std::wstring(buffer, static_cast<std::size_t>(count)) : std::wstring();
}

// UTF-16 in the code page `to`; false when a character has no exact match there (Windows
// would put its default character or a look-alike in its place).
bool narrow(UINT to, const std::wstring& in, std::string& out) {
    char buffer[16];
    BOOL usedDefault = FALSE;
    const bool exact = to != CP_UTF8;
    const int count = WideCharToMultiByte(to, exact ? WC_NO_BEST_FIT_CHARS : 0, in.data(),
                                          static_cast<int>(in.size()), buffer, sizeof buffer,
                                          nullptr, exact ? &usedDefault : nullptr);
    if (count <= 0 || usedDefault) {
        return false;
    }
    out.append(buffer, static_cast<std::size_t>(count));
    return true;
}

} // namespace

CodePageConverter::CodePageConverter(Direction direction) : direction_(direction) {}

CodePageConverter::~CodePageConverter() = default;

// Character by character, so that the first one that does not convert stops the
// conversion exactly where iconv stops.
std::size_t CodePageConverter::convert(std::string_view in, std::string& out) {
    const bool fromGbk = direction_ == Direction::GbkToUtf8;
    std::size_t consumed = 0;
    while (consumed < in.size()) {
        const std::string_view rest = in.substr(consumed);
        const std::size_t length = fromGbk ? gbkCharacterLength(rest) : utf8CharacterLength(rest);
        if (length == 0) {
            break;
        }
        const std::string_view character = rest.substr(0, length);
        if (static_cast<unsigned char>(character[0]) < 0x80) {
            out += character; // ASCII is the same in both
        } else {
            const std::wstring utf16 = wide(fromGbk ? kGbk : CP_UTF8, character);
            if (utf16.empty() || !narrow(fromGbk ? CP_UTF8 : kGbk, utf16, out)) {
                break;
            }
        }
        consumed += length;
    }
    return consumed;
}

} // namespace pellam::files
