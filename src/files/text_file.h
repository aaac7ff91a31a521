#pragma once
// Reading a chosen file's whole text for the open commands, and the name a save command
// really writes to. Shared by the parameter file, the waveform file, the reference trace,
// the comparison and the command line.
//
// Only a regular file is read: a device, a pipe, a socket or a folder is refused before
// anything is read (a pipe without a writer would wait for ever, /dev/zero never ends), and
// so is a file larger than any the program writes. The read runs on a thread of its own and
// is given up after a time limit, so a stalled network mount ends in an error instead of
// holding the window's thread; the thread finishes on its own whenever the system lets it.

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace pellam::files {

// Far above any file of the program's: a parameter file is under 1 KiB, a waveform file
// under 4 KiB.
inline constexpr std::uint64_t kLargestFileRead = 1024 * 1024;
// A local disk reads such a file in milliseconds; a network mount that has not delivered it
// by then is taken for stalled.
inline constexpr std::chrono::milliseconds kLongestFileRead{10000};

// The system's read of a descriptor (read(2); on Windows the C runtime's _read).
ssize_t systemRead(int fd, void* buffer, std::size_t size);

// How a file is read. The read call is the system's; a test stands in one that stalls.
struct FileReading {
    std::chrono::milliseconds longest = kLongestFileRead;
    std::function<ssize_t(int fd, void* buffer, std::size_t size)> read = systemRead;
};

// The runtime's I/O error number for a system error: 2 the file or a folder on its path
// does not exist, 3 the name cannot be a file name, 4 too many open files, 5 access
// denied, 100 the device failed to read; any other error keeps its own number.
int ioErrorCode(int systemError);

// The whole content of a regular file, bytes as stored. A file that cannot be opened or read
// throws form::EInOutError with the runtime's text ("File not found" only when there is no
// such file, "Invalid filename", "Too many open files", "File access denied" when it may not
// be read, "I/O error %d"); a name that is not a regular file, a file over kLargestFileRead
// and a read that does not end within the time limit throw it with a text of their own
// ("Not a regular file (a pipe)", "File too large: ... bytes", "Reading the file did not
// finish within 10 s"). The detail names the file.
std::string readWholeFile(const std::string& path, const FileReading& how = {});

// The checks readWholeFile makes before it reads, with the same errors: the file is opened
// and closed, nothing is read.
void checkFileToRead(const std::string& path, const FileReading& how = {});

// The name with its extension replaced by `extension` (".par", ".osc"): the part after the
// last "." that follows the last "/" is removed together with that "." and the extension
// appended; a name without one gets it appended. A name that already ends in the extension,
// same case, keeps it; any other ending, the same letters in capitals included, is replaced.
std::string withForcedExtension(const std::string& name, const std::string& extension);

} // namespace pellam::files
