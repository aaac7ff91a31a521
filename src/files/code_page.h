#pragma once
// The files' character set: the Chinese Windows 8-bit code page (GBK, code page 936), which
// the drive's users' files are written in. The program itself works in UTF-8.
//
// The texts the program writes on its own (headers, keys, numbers) are ASCII and come out
// the same in both; only what a person typed or a file brought can differ.

#include <string>
#include <string_view>

namespace pellam::files {

// File bytes to the program's text. A byte sequence that is not GBK becomes U+FFFD, one
// for each byte that cannot start a character, so a damaged file still loads.
std::string gbkToUtf8(std::string_view bytes);

// The program's text to file bytes. A character the code page lacks, or a byte that is not
// UTF-8, is written as "?", as the system's own conversion does.
std::string utf8ToGbk(std::string_view text);

} // namespace pellam::files
