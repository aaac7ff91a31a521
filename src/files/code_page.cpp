#include "files/code_page.h"

#include <algorithm>
#include <cerrno>
#include <iconv.h>

#include "form/errors.h"

namespace pellam::files {
namespace {

bool isAscii(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// One iconv conversion, open for the duration of one text.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(::iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1)) {
            throw form::Exception(std::string("No conversion from ") + from + " to " + to +
                                  " on this system");
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { ::iconv_close(cd_); }

    // Converts `in` onto the end of `out`, stopping at the first sequence it cannot convert
    // (or at the end). Returns the number of input bytes consumed.
    std::size_t convert(std::string_view in, std::string& out) {
        char* inPtr = const_cast<char*>(in.data()); // iconv's signature; it does not write
        std::size_t inLeft = in.size();
        char buffer[1024];
        while (inLeft > 0) {
            char* outPtr = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t result = ::iconv(cd_, &inPtr, &inLeft, &outPtr, &outLeft);
            out.append(buffer, sizeof buffer - outLeft);
            if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
                break; // EILSEQ or a sequence cut short (EINVAL)
            }
        }
        ::iconv(cd_, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        return in.size() - inLeft;
    }

private:
    iconv_t cd_;
};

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
std::string convertAll(const char* to, const char* from, std::string_view in,
                       std::string_view replacement, Skip skip) {
    Converter converter(to, from);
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
    return convertAll("UTF-8", "GBK", bytes, "\xEF\xBF\xBD",
                      [](std::string_view) { return std::size_t{1}; });
}

std::string utf8ToGbk(std::string_view text) {
    if (isAscii(text)) {
        return std::string(text);
    }
    return convertAll("GBK", "UTF-8", text, "?", utf8CharacterLength);
}

} // namespace pellam::files
