#pragma once
// The errors the file commands raise for a file they refuse, each with its text in both
// languages: a name that is not a regular file (a device, a pipe, a socket, a folder), a
// file too large to be one of the program's, a read that does not finish, and a save into a
// folder that is not writable.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "form/errors.h"
#include "form/texts.h"

namespace pellam::files {

// What a file of this mode is, when it is not a regular file ("a device", "a pipe" ...);
// nullptr for a regular file.
const form::TextPair* nonRegularKind(mode_t mode);

// "不是普通文件（设备）" / "Not a regular file (a device)", the file named in the detail.
[[noreturn]] void throwNotRegular(const std::string& path, mode_t mode);
// "File too large: <size> bytes (at most <limit>)", the file named in the detail.
[[noreturn]] void throwTooLarge(const std::string& path, std::uint64_t size, std::uint64_t limit);
// "Reading the file did not finish within <n> s", the file named in the detail.
[[noreturn]] void throwReadStalled(const std::string& path, std::chrono::milliseconds limit);

// A save refused: "Cannot create file "<full path>". " and why: the name is not a regular
// file, or the folder it would be written in is not writable.
[[noreturn]] void throwCannotReplaceNonRegular(const std::string& fullPath, mode_t mode);
[[noreturn]] void throwFolderNotWritable(const std::string& fullPath, const std::string& folder);

// The detail under a refused open: "File: <path>", and what to do about it when there is a
// hint (empty: none).
form::ErrorDetail fileDetail(const std::string& path, const form::TextPair* hint = nullptr);

} // namespace pellam::files
