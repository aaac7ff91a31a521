#pragma once
// Reading a chosen file's whole text for the open commands, and the name a save command
// really writes to. Shared by the parameter file and the waveform file.

#include <string>

namespace pellam::files {

// The runtime's I/O error number for a system error: 2 the file or a folder on its path
// does not exist, 3 the name cannot be a file name, 4 too many open files, 5 access
// denied (a folder included), 100 the device failed to read; any other error keeps its own
// number.
int ioErrorCode(int systemError);

// The whole content of a file, bytes as stored. A file that cannot be opened or read throws
// form::EInOutError with the runtime's text ("File not found", "Invalid filename", "Too many open
// files", "File access denied", "I/O error %d").
std::string readWholeFile(const std::string& path);

// The name with its extension replaced by `extension` (".par", ".osc"): the part after the
// last "." that follows the last "/" is removed together with that "." and the extension
// appended; a name without one gets it appended. A name that already ends in the extension,
// same case, keeps it; any other ending, the same letters in capitals included, is replaced.
std::string withForcedExtension(const std::string& name, const std::string& extension);

} // namespace pellam::files
