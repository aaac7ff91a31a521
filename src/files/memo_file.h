#pragma once
// Moving a file's text between the disk and the window's hidden text control: the step the
// open and save commands of both file kinds share.

#include <string>

namespace pellam::form {
class Memo;
}

namespace pellam::files {

// Replaces the control's lines with the file's text (GBK on disk). A file that cannot be
// read, or is refused (not a regular file, too large: readWholeFile), throws
// form::EInOutError and leaves the control as it was.
void loadMemoFromFile(form::Memo& memo, const std::string& path);

// Writes the control's lines, each ended by CR LF and converted to GBK, to the chosen name
// with its extension replaced by `extension` (".par", ".osc"), and returns that name. The old
// file survives a failed save. Throws form::EInOutError "Cannot create file ..." on failure.
std::string saveMemoToFile(const form::Memo& memo, const std::string& chosenName,
                           const std::string& extension);

} // namespace pellam::files
