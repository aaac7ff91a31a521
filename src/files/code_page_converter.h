#pragma once
// One conversion between the files' code page (GBK) and UTF-8, open for the duration of one
// text: iconv on Linux (code_page_converter_posix.cpp), the system's code page 936 on Windows
// (code_page_converter_win32.cpp).

#include <cstddef>
#include <string>
#include <string_view>

namespace pellam::files {

class CodePageConverter {
public:
    enum class Direction { GbkToUtf8, Utf8ToGbk };

    // Throws form::Exception when the system has no such conversion.
    explicit CodePageConverter(Direction direction);
    ~CodePageConverter();
    CodePageConverter(const CodePageConverter&) = delete;
    CodePageConverter& operator=(const CodePageConverter&) = delete;

    // Converts `in` onto the end of `out`, stopping at the first sequence it cannot convert
    // (or at the end). Returns the number of input bytes consumed.
    std::size_t convert(std::string_view in, std::string& out);

private:
    Direction direction_;
    void* state_ = nullptr; // the iconv descriptor on Linux; unused on Windows
};

} // namespace pellam::files
