#pragma once
// Saving a file so that a failed save never destroys the file it was to replace.
//
// The text goes to a new temporary file in the same folder, is flushed to the disk and only
// then renamed over the chosen name, which swaps the old content for the new in one step.
// On any failure the old file is left as it was and the temporary file is removed.

#include <string>

namespace pellam::files {

// Writes `content` (bytes as they are to be stored) to `path`, replacing any file of that
// name; a symbolic link is followed and the file it points at replaced. A new file gets the
// permissions a plain create would give it (0666 less the umask); a replaced one keeps its
// permissions, and its owner and group where this process may give them (root may; another
// process keeps the group when it is a member of it, and the file becomes its own).
//
// Refused, with nothing written: a name that is, or links to, anything but a regular file (a
// device, a pipe, a folder: "Not a regular file (a device)"); a file this process may not
// write, even where its folder would let it be replaced ("Permission denied"); a folder in
// which the temporary file cannot be made ("The folder "..." is not writable"): the save is
// refused rather than written in place, which a failure half-way would leave cut short.
//
// Throws form::EInOutError "Cannot create file \"<full path>\". <the reason>" when any step
// fails.
void saveFileAtomically(const std::string& path, const std::string& content);

} // namespace pellam::files
