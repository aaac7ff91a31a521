/*
 * Wraps one iconv descriptor per converter: the constructor opens it for the chosen direction and
 * the destructor closes it. convert pushes the whole input through a fixed stack buffer, appending
 * each filled piece to the output, until the input is used up or iconv meets a sequence it cannot
 * convert. It then resets the descriptor so the next call starts from a clean shift state.
 */
#include "files/code_page_converter.h"

#include <cerrno>
#include <iconv.h>

#include "form/errors.h"

namespace pellam::files {

namespace {

iconv_t descriptor(void* state) {
    return static_cast<iconv_t>(state);
}

} // namespace

CodePageConverter::CodePageConverter(Direction direction) : direction_(direction) {
    const char* to = direction == Direction::GbkToUtf8 ? "UTF-8" : "GBK";
    const char* from = direction == Direction::GbkToUtf8 ? "GBK" : "UTF-8";
    const iconv_t cd = ::iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw form::Exception(std::string("No conversion from ") + from + " to " + to +
                              " on this system");
    }
    state_ = cd;
}

CodePageConverter::~CodePageConverter() {
    ::iconv_close(descriptor(state_));
}

std::size_t CodePageConverter::convert(std::string_view in, std::string& out) {
    const iconv_t cd = descriptor(state_);
    char* inPtr = const_cast<char*>(in.data()); // iconv's signature; it does not write
    std::size_t inLeft = in.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = ::iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // Whatever iconv wrote before stopping is kept, so the characters ahead of a bad sequence
        // still reach the output.
        out.append(buffer, sizeof buffer - outLeft);
        // E2BIG only means the buffer filled up, so the loop goes on with an empty buffer.
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            break; // EILSEQ or a sequence cut short (EINVAL)
        }
    }
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr); // back to the initial state
    return in.size() - inLeft;
}

} // namespace pellam::files
